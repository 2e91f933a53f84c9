#!/bin/sh
# Writes the reference texts of the plane model's per-pile tables with a
# reference Fortran compiler (run from this directory).
set -e
cd "$(dirname "$0")"
gfortran -ffree-line-length-none -J /tmp -o /tmp/tables_ref tables_ref.f90
/tmp/tables_ref
rm -f /tmp/tables_ref
