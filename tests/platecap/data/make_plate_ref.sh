#!/bin/sh
# Writes the reference listings of the plate model tests with a reference
# Fortran compiler (run from this directory).
set -e
cd "$(dirname "$0")"
gfortran -ffree-line-length-none -J /tmp -o /tmp/plate_ref plate_ref.f90
/tmp/plate_ref
rm -f /tmp/plate_ref
