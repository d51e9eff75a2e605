#!/usr/bin/env bash
# Builds and runs every test: the normal suite, the suite under the address and undefined-behaviour
# sanitizers, the threaded tests under the thread sanitizer, and a short run of each fuzz target over
# its seed corpus; builds the optimised release with warnings as errors, as GCC at -O3 sees more than
# the other builds do.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)

cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"
KX_MEMMON=1 ctest --preset default -j "$jobs"

cmake --preset release-strict
cmake --build --preset release-strict -j "$jobs"

cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 ctest --preset sanitize -j "$jobs"

# The tests that drive the platform's threads, under the thread sanitizer (options and suppressions
# in the test preset).
cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
for target in build/fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    name=${name#fuzz_}
    corpus=fuzz/corpus/$name
    mkdir -p "build/fuzz/corpus-$name"
    echo "fuzzing $name"
    if [ -d "$corpus" ]; then
        "$target" -runs=20000 -max_total_time=60 "build/fuzz/corpus-$name" "$corpus"
    else
        "$target" -runs=20000 -max_total_time=60 "build/fuzz/corpus-$name"
    fi
done
echo "fuzzing: all targets ran clean"
