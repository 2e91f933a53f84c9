#!/bin/sh
# Regenerates the reference listings of the axial curve tests:
#   tests/axial/data/make_listings.sh [build-dir]
# Dumps the numbers of every case with the disabled test, then writes the
# listings with a reference Fortran compiler (gfortran).
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../../build/release}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
TOLVE_LISTING_DUMP=$tmp "$build/tolve_tests" --gtest_also_run_disabled_tests \
    --gtest_filter='AxialListings.DISABLED_DumpNumbers' >/dev/null
gfortran -O0 -o "$tmp/listings" "$here/listings.f90"
for dat in "$tmp"/*.dat; do
    stem=${dat%.dat}
    "$tmp/listings" "$stem"
    name=$(basename "$stem")
    for u in u20 u27 u34; do cp "$stem.$u" "$here/$name.$u"; done
done
