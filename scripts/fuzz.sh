#!/usr/bin/env bash
# Fuzzes every reader of outside bytes with libFuzzer, a bounded time each.
#
#   scripts/fuzz.sh                      # every target, 60 seconds each
#   scripts/fuzz.sh --seconds 600 jpeg   # one target, longer
#   scripts/fuzz.sh --smoke              # every target briefly (what .ci/run does)
#   scripts/fuzz.sh --seconds 3600 --jobs 5   # an hour each, five targets at a time
#
# Builds with clang into build-fuzz/ (FUZZ_BUILD_DIR), seeds each target from the
# third-party corpora (RESTYLER_CORPORA_DIR, default ../shared/corpora; read, never copied
# into the repository) and small valid files of our own, and keeps the growing corpus in
# build-fuzz/corpus/<target> between runs. A crash, leak, hang (over TIMEOUT seconds for
# one input) or allocation over 1 GiB is left in build-fuzz/findings/<target>/ and makes
# the script fail: reproduce it with build-fuzz/fuzz/fuzz_<target> <file>, fix it, and
# keep the file in tests/fuzz_regressions/<target>/, which the test suite replays.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
jobs=1
targets=()
seed_arg=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    # A fixed seed, a fixed number of runs and seeds made without chance: the smoke in CI
    # explores the same inputs on every run, however fast the machine, so it fails only
    # for a change of ours, never for the luck of the draw. The seconds only bound it.
    --smoke) seconds=${SMOKE_SECONDS:-15}; seed_arg=(-seed=1 -runs="${SMOKE_RUNS:-2000}"); shift ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
all_targets=(jpeg png bmp sticker project project_xml layer_png ini music)
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")

build=${FUZZ_BUILD_DIR:-build-fuzz}
corpora=${RESTYLER_CORPORA_DIR:-../shared/corpora}
timeout=${TIMEOUT:-30}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRESTYLER_FUZZ=ON -DRESTYLER_BUILD_TESTS=OFF -DRESTYLER_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target fuzz_all

# Seeds are made afresh each run; the third-party files stay where they are, only linked.
seeds="$build/seeds"
rm -rf "$seeds"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/fuzz_make_seeds" "$seeds"
link_corpus() {  # target, find arguments
  local target=$1; shift
  [ -d "$corpora" ] || return 0
  mkdir -p "$seeds/$target"
  find "$(realpath "$corpora")" -type f "$@" -size -200k -exec ln -sf {} "$seeds/$target/" \;
}
link_corpus jpeg \( -iname '*.jpg' -o -iname '*.jpeg' \)
link_corpus png -iname '*.png'
link_corpus layer_png -iname '*.png'
link_corpus bmp -iname '*.bmp'
mkdir -p "$seeds/ini" "$seeds/music"
cp lang.ini lang.pl.ini "$seeds/ini/"
if command -v lame >/dev/null; then
  for rate in 8 48; do
    lame --quiet -r -s "$rate" --bitwidth 16 --signed --little-endian -m m -b 32 \
      <(LC_ALL=C awk -v n=$((rate * 200)) -v x="$rate" \
          'BEGIN { for (i = 0; i < n; i++) { x = (x * 1103515245 + 12345) % 2147483648; printf "%c", 1 + int(x / 65536) % 255 } }') \
      "$seeds/music/noise-$rate.mp3"
  done
fi

runtime_dir=$(mktemp -d)
chmod 700 "$runtime_dir"
trap 'rm -rf "$runtime_dir"' EXIT
export XDG_RUNTIME_DIR="$runtime_dir" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# One target's run; its log and findings tell the outcome afterwards.
fuzz_one() {
  local target=$1
  local corpus="$build/corpus/$target" findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings" "$seeds/$target"
  local dict=fuzz/dictionaries/$target.dict
  [ "$target" = sticker ] && dict=fuzz/dictionaries/png.dict
  local dict_arg=()
  [ -f "$dict" ] && dict_arg=(-dict="$dict")
  echo "== $target: $seconds s"
  local status=0
  "$build/fuzz/fuzz_$target" "$corpus" "$seeds/$target" "${dict_arg[@]}" "${seed_arg[@]}" \
    -max_total_time="$seconds" -timeout="$timeout" -malloc_limit_mb=1024 -rss_limit_mb=2048 \
    -max_len=262144 -print_final_stats=1 -artifact_prefix="$findings/" >"$build/findings/$target.log" 2>&1 || status=$?
  echo "$status" >"$build/findings/$target.status"
}

running=0
for target in "${targets[@]}"; do
  rm -f "$build/findings/$target.status"
  if [ "$jobs" -le 1 ]; then
    fuzz_one "$target"
  else
    fuzz_one "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
  fi
done
wait

failed=()
summary=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  log="$build/findings/$target.log"
  status=$(cat "$build/findings/$target.status" 2>/dev/null || echo 1)
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  summary+=("$(printf '%-12s %10s execs  cov %6s  ft %7s  corpus %s' "$target" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$(ls "$corpus" | wc -l)")")
  if [ "$status" -ne 0 ] || ls "$findings" | grep -q .; then
    failed+=("$target")
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -5 || true
  fi
done
echo
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
  echo "Findings in: ${failed[*]} (see $build/findings/)" >&2
  exit 1
fi
