#!/usr/bin/env bash
# Configures and builds the project in build/: everything, or the ninja
# targets given (tools/setup.sh builds only `programs`). With --sanitize
# first, the build goes to build-asan/ with address and undefined-behaviour
# checks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build
flags=()
if [ "${1:-}" = "--sanitize" ]; then
    shift
    dir=$root/build-asan
    flags=(-DCKT_SANITIZE=ON)
fi
if command -v ccache >/dev/null; then
    flags+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
ninja -C "$dir" "$@"
