#!/usr/bin/env bash
# How a run shares its machine, timed as whole processes:
#   1. a small model (the bridge pier example: nine piles in space) with the
#      default thread count against the same run on one thread (its load
#      cases' processor limit set to 1);
#   2. the group force vector of 2500 piles on all processors against one
#      (the BM_FVEC benchmark, its OpenMP runtime set up as the runner sets
#      up the engine's);
#   3. eight copies of the small model at once against two one after the
#      other.
# Every figure is the minimum over REPEATS tries (default 5): a shared,
# busy machine only ever makes a try slower.
#
#   bench/shared_machine.sh [BUILD_DIR] [REPEATS]
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build/release}" && pwd)
reps=${2:-5}
tolve=$build/tolve
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

model=$src/examples/bridge_pier_3d_si.inp
mkdir -p "$work/par" "$work/ser"
cp "$model" "$work/par/small.inp"
# the option record of each load case: the third integer is the processor limit
sed -E 's/^0 0 0 1 0 100 100 /0 0 1 1 0 100 100 /' "$model" >"$work/ser/small.inp"

now() { date +%s.%N; }
min() { printf '%s\n' "$@" | sort -g | head -1; }

# seconds of one run of the small model in directory $1
run_small() {
  local t0 t1
  t0=$(now)
  "$tolve" run "$1/small.inp" >/dev/null || { echo "run in $1 failed" >&2; exit 1; }
  t1=$(now)
  echo "$t1 - $t0" | bc -l
}

# 1. parallel against serial, in turns
par=() ser=()
run_small "$work/par" >/dev/null  # warm-up
for ((i = 0; i < reps; i++)); do
  par+=("$(run_small "$work/par")")
  ser+=("$(run_small "$work/ser")")
done
grep -q 'Number Processors :  1/' "$work/ser/small.run" || { echo "serial run used more than one processor" >&2; exit 1; }
p=$(min "${par[@]}") s=$(min "${ser[@]}")
procs=$(grep -m1 'Number Processors' "$work/par/small.run" | sed 's/.*: *//')
printf 'small model (9 piles, space): default %.3f s (processors %s), one thread %.3f s, ratio %.3f\n' \
  "$p" "$procs" "$s" "$(echo "$p / $s" | bc -l)"

# 2. force vector of 2500 piles
if [ -x "$build/tolve_bench" ]; then
  csv=$(OMP_WAIT_POLICY=PASSIVE GOMP_SPINCOUNT=0 "$build/tolve_bench" \
          --benchmark_filter='^BM_FVEC/' --benchmark_repetitions="$reps" \
          --benchmark_format=csv 2>/dev/null | grep '^"BM_FVEC/[0-9]*/real_time",')
  one=$(echo "$csv" | awk -F, '$1 ~ /BM_FVEC\/1\// {print $3}' | sort -g | head -1)
  all=$(echo "$csv" | awk -F, '$1 !~ /BM_FVEC\/1\// {print $3}' | sort -g | head -1)
  n=$(echo "$csv" | awk -F, '$1 !~ /BM_FVEC\/1\// {split($1, a, "/"); print a[2]; exit}')
  printf 'force vector, 2500 piles: one thread %.1f ms, %s processors %.1f ms, speed-up %.2f\n' \
    "$one" "$n" "$all" "$(echo "$one / $all" | bc -l)"
else
  echo "force vector: no tolve_bench in $build"
fi

# 3. eight at once against two in a row
for k in 1 2 3 4 5 6 7 8; do mkdir -p "$work/c$k" && cp "$work/par/small.inp" "$work/c$k/"; done
conc=() seq2=()
for ((i = 0; i < reps; i++)); do
  t0=$(now)
  for k in 1 2 3 4 5 6 7 8; do "$tolve" run "$work/c$k/small.inp" >/dev/null & done
  wait
  t1=$(now)
  conc+=("$(echo "$t1 - $t0" | bc -l)")
  t0=$(now)
  "$tolve" run "$work/c1/small.inp" >/dev/null
  "$tolve" run "$work/c2/small.inp" >/dev/null
  t1=$(now)
  seq2+=("$(echo "$t1 - $t0" | bc -l)")
done
c=$(min "${conc[@]}") q=$(min "${seq2[@]}")
printf 'small model: 8 at once %.3f s, 2 in a row %.3f s, ratio %.3f\n' "$c" "$q" "$(echo "$c / $q" | bc -l)"
