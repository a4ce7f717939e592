#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once on the plain
# build, once more on a build with address and undefined-behaviour checks
# (build-asan), so that every test is also a sanitizer check (but for the
# large EPFL circuits).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh" --compare
"$root/tools/build.sh"
# Long/Epfl.voter spends a quarter of an hour in the C compiler; run it on
# its own with ctest -R '^Long/Epfl'.
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)" -E '^Long/Epfl\.'
"$root/tools/build.sh" --sanitize
# The large EPFL circuits (Large/Epfl.*) spend minutes in the C compiler,
# which the sanitizers do not check; they run in the plain build only.
ctest --test-dir "$root/build-asan" --output-on-failure -j "$(nproc)" -E '^(Large|Long)/Epfl\.'

# A short run of every in-process fuzz target (about a minute, with its own
# clang build); the long runs are tools/fuzz.sh -t MINUTES.
"$root/tools/fuzz.sh" --smoke
