#!/bin/sh
# Writes the reference texts <setting>.u10 ... .u24 of the stiffness report
# blocks with a reference Fortran compiler (gfortran):
#   tests/stiffness/data/make_reference.sh [build-dir]
# The matrices of the test's groups come first, from the disabled test
# (stiffness_ref_keq.inc, which the reference program includes).
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../../build/release}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
TOLVE_KEQ_DUMP=$here/stiffness_ref_keq.inc "$build/tolve_tests" --gtest_also_run_disabled_tests \
    --gtest_filter='ReferenceTexts.DISABLED_DumpGroupMatrices' >/dev/null
cd "$here"
gfortran -ffree-line-length-none -J "$tmp" -o "$tmp/stiffness_ref" ../../support/fortran/prims.f90 stiffness_ref.f90
"$tmp/stiffness_ref"
