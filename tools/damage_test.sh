#!/bin/sh
# The damage test: makes a save folder by playing (SCRIPT, default the sample
# stage's puzzles), then damages every file in it in turn (truncated, cut to
# nothing, a byte flipped, replaced by other bytes, deleted) and boots the game
# on each copy. Every boot must end cleanly and, whatever one file suffered,
# the store must hold exactly what it held undamaged.
#
#   tools/damage_test.sh [WORK_DIR] [SCRIPT]
# Run from the repo root after building; TILESCAPE names the executable.
set -eu
work=${1:-build/test-saves/damage_test}
script=${2:-tests/walkthrough/stage_sample_puzzles.txt}
exe=${TILESCAPE:-build/tilescape}
[ -x "$exe" ] || { echo "damage test: no $exe (build first)" >&2; exit 2; }
rm -rf "$work"
mkdir -p "$work"
"$exe" --headless --script "$script" --seed 1 --save-dir "$work/made" >"$work/made.log" 2>&1 ||
  { echo "damage test: the script that makes the save failed" >&2; cat "$work/made.log" >&2; exit 1; }

# Boots on a copy of the folder; the store's entries go to $2 (the path line left out).
boot() {
  "$exe" --headless --seconds 1 --seed 1 --save-dir "$1" --dump-store "$2.full" >"$2.log" 2>&1 || return 1
  grep -v '"file":' "$2.full" >"$2"
}
cp -a "$work/made" "$work/ref"
boot "$work/ref" "$work/ref.json" || { echo "damage test: the undamaged boot failed" >&2; exit 1; }

cases=0
for path in "$work/made"/*; do
  file=$(basename "$path")
  for damage in truncate empty flip replace delete; do
    d="$work/case"
    rm -rf "$d"
    cp -a "$work/made" "$d"
    f="$d/$file"
    size=$(wc -c <"$f")
    case $damage in
      truncate) head -c $((size / 2)) "$path" >"$f" ;;
      empty) : >"$f" ;;
      flip)
        # One byte in the middle, inverted.
        mid=$((size / 2))
        byte=$(od -An -tu1 -j "$mid" -N1 "$path" | tr -d ' ')
        printf "$(printf '\\%03o' $((255 - ${byte:-0})))" | dd of="$f" bs=1 seek="$mid" conv=notrunc 2>/dev/null ;;
      replace) printf 'not what this file should hold\n' >"$f" ;;
      delete) rm -f "$f" ;;
    esac
    cases=$((cases + 1))
    if ! boot "$d" "$work/case.json"; then
      echo "damage test: $file $damage: the boot failed" >&2
      cat "$work/case.json.log" >&2
      exit 1
    fi
    if ! cmp -s "$work/ref.json" "$work/case.json"; then
      echo "damage test: $file $damage: the store differs from the undamaged one" >&2
      diff "$work/ref.json" "$work/case.json" >&2 || true
      exit 1
    fi
  done
done
echo "damage test: $cases damaged folders ($(ls "$work/made" | wc -l) files x 5 kinds), nothing lost, no failed boot"
