#!/bin/sh
# Regenerates the expected formatted plot data files of the plot tests:
#   tests/soil/data/make_plotfiles.sh [build-dir]
# Writes the unformatted files of every case with the disabled test, then
# the formatted files with a reference Fortran compiler (gfortran).
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../../build/release}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
TOLVE_PLOT_DUMP=$tmp "$build/tolve_tests" --gtest_also_run_disabled_tests \
    --gtest_filter='PlotFile.DISABLED_DumpUnformatted' >/dev/null
gfortran -O0 -o "$tmp/plotfmt" "$here/plotfmt.f90"
for bin in "$tmp"/*.bin; do
    name=$(basename "${bin%.bin}")
    "$tmp/plotfmt" "$bin" "$here/$name.txt"
done
