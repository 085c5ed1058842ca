#!/bin/sh
# The kill test: plays the game headless (the random player of
# tests/walkthrough/monkey_short.txt) and SIGKILLs it at a random moment,
# ROUNDS times on one save folder. After each kill the store must open cleanly
# (no damaged file, no backup needed, no error) and progress must not go back:
# no entry disappears and the coin balance never falls.
#
#   tools/kill_test.sh [ROUNDS] [SEED] [SAVE_DIR] [MAX_MS]
# Run from the repo root after building; TILESCAPE names the executable.
# ctest runs a few rounds; by hand, run a few hundred.
set -eu
rounds=${1:-20}
seed=${2:-1}
save=${3:-build/test-saves/kill_test}
maxms=${4:-6000}
exe=${TILESCAPE:-build/tilescape}
play=${KILL_SCRIPT:-tests/walkthrough/monkey_short.txt}
[ -x "$exe" ] || { echo "kill test: no $exe (build first)" >&2; exit 2; }
rm -rf "$save" "$save.work"
mkdir -p "$save" "$save.work"
work="$save.work"

# Entry count and coin balance of a --dump-store file.
count_entries() { grep -c '^    "' "$1" || true; }
coins() {
  awk '/"CoinValue"/ { getline; gsub(/[^0-9-]/, ""); print; found = 1 } END { if (!found) print 0 }' "$1"
}

prev_entries=0
prev_coins=0
killed=0
r=0
while [ "$r" -lt "$rounds" ]; do
  # A random delay from the seed and the round, in milliseconds.
  ms=$(awk -v s="$seed" -v r="$r" -v m="$maxms" 'BEGIN { srand(s * 7919 + r); print int(rand() * m) + 50 }')
  "$exe" --headless --script "$play" --seed $((seed + r)) --save-dir "$save" >"$work/play.log" 2>&1 &
  pid=$!
  sleep "$(awk -v ms="$ms" 'BEGIN { printf "%.3f", ms / 1000 }')"
  if kill -KILL "$pid" 2>/dev/null; then killed=$((killed + 1)); fi
  wait "$pid" 2>/dev/null || true

  # The store after the kill: it opens without a word of trouble.
  dump="$work/dump.json"
  rm -f "$dump"
  if ! "$exe" --headless --seconds 1 --save-dir "$save" --dump-store "$dump" >"$work/check.log" 2>&1; then
    echo "kill test: round $r (kill after $ms ms): the check run failed" >&2
    cat "$work/check.log" >&2
    exit 1
  fi
  if grep -E "^(warning|error): prefs" "$work/check.log" >&2; then
    echo "kill test: round $r (kill after $ms ms): the store did not open cleanly" >&2
    exit 1
  fi
  entries=$(count_entries "$dump")
  c=$(coins "$dump")
  if [ "$entries" -lt "$prev_entries" ] || [ "$c" -lt "$prev_coins" ]; then
    echo "kill test: round $r (kill after $ms ms): progress went back ($prev_entries -> $entries entries," \
         "$prev_coins -> $c coins)" >&2
    exit 1
  fi
  prev_entries=$entries
  prev_coins=$c
  r=$((r + 1))
done
echo "kill test: $rounds rounds, $killed killed while playing, store clean after each; $prev_entries entries," \
     "$prev_coins coins at the end"
