#!/bin/sh
# Writes the reference texts <setting>.u10 ... .u24 of the stiffness report
# blocks with a reference Fortran compiler (run from this directory).
set -e
cd "$(dirname "$0")"
gfortran -ffree-line-length-none -J /tmp -o /tmp/stiffness_ref ../../support/fortran/prims.f90 stiffness_ref.f90
/tmp/stiffness_ref
rm -f /tmp/stiffness_ref
