#!/usr/bin/env bash
# Installs what the build needs and is missing, on Debian or Ubuntu (apt-get,
# as root or through sudo); elsewhere it names what is missing and fails.
#
#   tools/setup.sh runner   the compiler (g++ 11 or newer, with its OpenMP
#                           runtime) and CMake 3.22 or newer: enough for the
#                           library and the runner
#   tools/setup.sh          the same, and GoogleTest (tests) and Google
#                           Benchmark (benchmarks, built when it is found)
set -euo pipefail

what=${1:-all}
case $what in runner|all) ;; *) echo "usage: tools/setup.sh [runner]" >&2; exit 2 ;; esac

# Version test: is "$1" at least "$2" (dotted numbers)?
at_least() { [ "$(printf '%s\n%s\n' "$2" "$1" | sort -V | head -1)" = "$2" ]; }

need=()
if ! command -v g++ >/dev/null || ! at_least "$(g++ -dumpfullversion 2>/dev/null || echo 0)" 11; then
  need+=(g++)
fi
if ! command -v cmake >/dev/null || ! at_least "$(cmake --version | awk 'NR==1{print $3}')" 3.22; then
  need+=(cmake)
fi
command -v make >/dev/null || need+=(make)
if [ "$what" = all ]; then
  found() { local d; for d in /usr/lib/*/cmake/"$1" /usr/lib/cmake/"$1" /usr/local/lib/cmake/"$1" /usr/local/lib/*/cmake/"$1"; do [ -e "$d" ] && return 0; done; return 1; }
  found GTest || need+=(libgtest-dev)
  found benchmark || need+=(libbenchmark-dev)
fi
if [ ${#need[@]} -eq 0 ]; then
  echo "setup: nothing to install"
  exit 0
fi

if ! command -v apt-get >/dev/null; then
  echo "setup: no apt-get here; install ${need[*]} (or their equivalents) by hand" >&2
  exit 1
fi
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "setup: ${need[*]} missing; not root and no sudo here: as root, run" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${need[*]}" >&2
    exit 1
  fi
  sudo=(sudo)
fi
echo "setup: installing ${need[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
# An old distribution's compiler or CMake is still too old: say so.
at_least "$(g++ -dumpfullversion)" 11 || { echo "setup: g++ $(g++ -dumpfullversion) is older than 11" >&2; exit 1; }
at_least "$(cmake --version | awk 'NR==1{print $3}')" 3.22 || { echo "setup: CMake is older than 3.22" >&2; exit 1; }
