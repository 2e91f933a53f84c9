#!/bin/sh
# Writes the reference texts of the result writers with a reference Fortran
# compiler (run from this directory): of the three-dimensional writers
# capout.ref, envewr.ref (units 16, 18, 19, 30 per call) and envewrp.ref; of
# the plane model's tables tables2d.16/.18/.30 and push2d_ft/_m.16/.18.
set -e
cd "$(dirname "$0")"
gfortran -ffree-line-length-none -J /tmp -o /tmp/report_ref ../../support/fortran/prims.f90 report_ref.f90
/tmp/report_ref
: > envewr.ref
for sys in en si; do
  for call in 00 11 22; do
    for u in 16 18 19 30; do
      echo "#$sys $call $u" >> envewr.ref
      cat "tmp_env_${sys}_${call}_$u.txt" >> envewr.ref
    done
  done
done
: > envewrp.ref
for sys in en si; do
  for u in 18 16; do
    echo "#$sys $u" >> envewrp.ref
    cat "tmp_ptop_${sys}_$u.txt" >> envewrp.ref
  done
done
rm -f tmp_env_*.txt tmp_ptop_*.txt /tmp/report_ref
gfortran -ffree-line-length-none -J /tmp -o /tmp/tables_ref ../../support/fortran/prims.f90 tables_ref.f90
/tmp/tables_ref
rm -f /tmp/tables_ref
