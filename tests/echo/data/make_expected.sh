#!/bin/sh
# Writes model_a.echo and model_b.echo, the reference echoes of the two test
# models, with a reference Fortran compiler (run from this directory).
set -e
cd "$(dirname "$0")"
gfortran -ffree-line-length-none -J /tmp -o /tmp/echo_ref ../../support/fortran/prims.f90 echo_ref.f90
/tmp/echo_ref
rm -f /tmp/echo_ref
