#!/usr/bin/env bash
# Compiles one run-time test program with gcc and clang-16, each as strict
# C (-std=gnu99 -Wall -Wextra -Werror), again with the address and
# undefined-behaviour sanitizers and with the thread sanitizer, and runs
# every build.
#   tests/runtime/run.sh SOURCE_ROOT NAME_test.c WORK_DIR
set -euo pipefail
root=$1
test=$2
work=$3
mkdir -p "$work"
name=$(basename "$test" .c)
strict=(-std=gnu99 -Wall -Wextra -Werror -I"$root/src/runtime" -I"$root/tests/runtime")
for cc in gcc clang-16; do
    command -v "$cc" >/dev/null || { echo "$cc is missing (tools/install-deps.sh installs it)" >&2; exit 1; }
    for mode in plain sanitized threads; do
        case $mode in
            plain) flags=(-O2) ;;
            sanitized) flags=(-O1 -g -fsanitize=address,undefined -fno-sanitize-recover=all) ;;
            threads) flags=(-O1 -g -fsanitize=thread) ;;
        esac
        exe="$work/$name.$cc.$mode"
        "$cc" "${strict[@]}" "${flags[@]}" "$root/tests/runtime/$test" -o "$exe" -pthread
        "$exe" || { echo "$name failed: $cc, $mode" >&2; exit 1; }
    done
done
echo "$name: gcc and clang-16, plain and with the sanitizers: passed"
