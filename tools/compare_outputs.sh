#!/usr/bin/env bash
# Runs every shipped example (or the input files given) with two runners and
# compares every file each run writes, byte for byte, apart from the lines
# that carry the clock (the banner's date and time, elapsed times).
#
#   tools/compare_outputs.sh BEFORE_TOLVE AFTER_TOLVE [FILE.inp ...]
#
# Build the runner of the code before the change in a second work tree or
# copy its build folder aside (the runner loads libtolve.so from beside it).
# Exit 0 when every output matches; otherwise the differing files are listed
# and the first lines of each difference shown.  KEEP=1 keeps the run folders.
set -uo pipefail
cd "$(dirname "$0")/.."

before=$(realpath "${1:?usage: tools/compare_outputs.sh BEFORE_TOLVE AFTER_TOLVE [FILE.inp ...]}")
after=$(realpath "${2:?usage: tools/compare_outputs.sh BEFORE_TOLVE AFTER_TOLVE [FILE.inp ...]}")
shift 2
inputs=("$@")
[ ${#inputs[@]} -gt 0 ] || inputs=(examples/*.inp)

work=$(mktemp -d)
[ "${KEEP:-0}" = 1 ] && echo "run folders in $work" || trap 'rm -rf "$work"' EXIT

# Lines that carry the clock, dropped from both sides before comparing.
clock='Date: .*Time: |Execution Time|processing :'

# Both runners use the same folder, so that paths written into the outputs
# agree; the examples of one side run side by side.
run() {  # runner, input
  local stem dir
  stem=$(basename "$2" .inp)
  dir="$work/run/$stem"
  mkdir -p "$dir"
  cp "$2" "$dir/"
  (cd "$dir" && "$1" run "$dir/$stem.inp" >"$dir/runner.stdout" 2>"$dir/runner.stderr"; echo $? >"$dir/runner.exit")
}

for side in before after; do
  runner=$before; [ $side = after ] && runner=$after
  pids=()
  for inp in "${inputs[@]}"; do
    run "$runner" "$inp" & pids+=($!)
    if [ ${#pids[@]} -ge 4 ]; then wait "${pids[@]}"; pids=(); fi
  done
  wait
  mv "$work/run" "$work/$side"
done

status=0
for inp in "${inputs[@]}"; do
  stem=$(basename "$inp" .inp)
  b="$work/before/$stem" a="$work/after/$stem"
  files=$( (cd "$b" && find . -type f; cd "$a" && find . -type f) | sort -u)
  same=1
  for f in $files; do
    [ "$f" = ./runner.stdout ] && continue
    if [ ! -e "$b/$f" ] || [ ! -e "$a/$f" ]; then
      echo "DIFF $stem: $f written by one runner only"; same=0; status=1; continue
    fi
    if ! cmp -s <(grep -avE "$clock" "$b/$f") <(grep -avE "$clock" "$a/$f"); then
      echo "DIFF $stem: $f"
      diff <(grep -avE "$clock" "$b/$f") <(grep -avE "$clock" "$a/$f") | head -10
      same=0; status=1
    fi
  done
  [ $same = 1 ] && echo "same $stem ($(echo "$files" | wc -l) files)"
done
exit $status
