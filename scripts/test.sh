#!/usr/bin/env bash
# Builds everything and runs every test: the unit and command-line tests, the same
# again under AddressSanitizer and UndefinedBehaviorSanitizer, a bounded fuzzing run
# (FUZZ_SECONDS, default 60), end-to-end counts checked against independent ones, and
# the real window driven under Xvfb (which the window test starts itself), and the
# Debian package, unpacked and run. Runs as root or as a user who may use sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --with-tests
jobs=$(nproc)

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs"

section_start=0
took() {
  echo "-- $1 took $((SECONDS - section_start)) s"
  section_start=$SECONDS
}
took "build and test"

echo "== sanitizer build and test (AddressSanitizer, UndefinedBehaviorSanitizer)"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Light optimisation and line tables only: the build is most of this section's time.
# At -O1 GCC 12 misreads std::regex's internals as uninitialised; the Release build
# keeps that warning.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -Wno-maybe-uninitialized" -DQUORVANE_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
# The round trips through LibreOffice (one start of it per case, most of their time) check
# the files, not our memory use; the Release pass runs them.
ctest --test-dir build-asan --output-on-failure --no-tests=error -j "$jobs" -E 'XlsxRoundTrip|WorkbookRoundTrip'
took "sanitizer build and test"

fuzz_seconds=${FUZZ_SECONDS:-60}
echo "== fuzz the file reader and the word rule for ${fuzz_seconds} s"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DQUORVANE_FUZZ=ON -DQUORVANE_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target intake_fuzz
rm -rf build-fuzz/seeds
python3 fuzz/make-seeds.py build-fuzz/seeds
mkdir -p build-fuzz/corpus build-fuzz/artifacts
# The corpus folder keeps what earlier local runs found; CI starts from the seeds.
if ! build-fuzz/fuzz/intake_fuzz -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/ build-fuzz/corpus build-fuzz/seeds \
  > build-fuzz/fuzz.log 2>&1; then
  tail -n 80 build-fuzz/fuzz.log
  echo "Fuzzing failed; the input is in build-fuzz/artifacts/ (run intake_fuzz on it to reproduce)."
  exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' build-fuzz/fuzz.log
took "fuzzing"

echo "== end-to-end counts against the coreutils pipeline and an independent word count"
e2e_status=0
bash tests/e2e/check-count.sh build/quorvane || e2e_status=1
echo "-- again with the sanitizer build, without the 200 MB files"
bash tests/e2e/check-count.sh build-asan/quorvane --no-large || e2e_status=1
took "end-to-end checks"

echo "== the window under Xvfb"
bash tests/gui/window-under-xvfb.sh build/quorvane || e2e_status=1
took "window checks"

echo "== the Debian package, linted, unpacked and run"
package=$(bash scripts/package.sh)
bash tests/package/check-package.sh "$package" || e2e_status=1
took "package checks"
exit "$e2e_status"
