#!/usr/bin/env bash
# Configures and builds the project in build/; with --sanitize, with address
# and undefined-behaviour checks in build-asan/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build
flags=()
if [ "${1:-}" = "--sanitize" ]; then
    dir=$root/build-asan
    flags=(-DCKT_SANITIZE=ON)
fi
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
ninja -C "$dir"
