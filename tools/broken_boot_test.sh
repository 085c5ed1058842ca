#!/bin/sh
# A broken boot scene must not leave a title with no managers and exit 0: the
# game names the file on screen and in the log and exits non-zero. Runs the
# game on a copy of the assets whose _Intro scene (or a prefab it uses) is
# damaged in several ways.
#
#   tools/broken_boot_test.sh [WORK_DIR]
set -eu
work=${1:-build/test-saves/broken_boot}
exe=${TILESCAPE:-build/tilescape}
[ -x "$exe" ] || { echo "broken boot test: no $exe (build first)" >&2; exit 2; }
intro=assets/scenes/_Intro.json
[ -f "$intro" ] || { echo "broken boot test: run from the repo root" >&2; exit 2; }
rm -rf "$work"
mkdir -p "$work"
n=0
for damage in cut overflow noobjects; do
  rm -rf "$work/assets" "$work/save"
  cp -a assets "$work/assets"
  f="$work/assets/scenes/_Intro.json"
  case $damage in
    cut) head -c $(($(wc -c <"$intro") / 2)) "$intro" >"$f" ;;
    overflow) printf '{"objects": [{"name": "X", "position": [1e400, 0]}]}\n' >"$f" ;;
    noobjects) printf '{"format": 1}\n' >"$f" ;;
  esac
  set +e
  TILESCAPE_ASSETS="$work/assets" "$exe" --headless --seconds 20 --save-dir "$work/save" \
    --screenshot "$work/$damage.png" >"$work/$damage.log" 2>&1
  rc=$?
  set -e
  if [ "$rc" -eq 0 ]; then
    echo "broken boot test: $damage: exit code 0" >&2
    cat "$work/$damage.log" >&2
    exit 1
  fi
  if ! grep -q "scenes/_Intro.json" "$work/$damage.log"; then
    echo "broken boot test: $damage: the log does not name scenes/_Intro.json" >&2
    cat "$work/$damage.log" >&2
    exit 1
  fi
  n=$((n + 1))
done
echo "broken boot test: $n broken boot scenes, each named in the log and ending with a non-zero exit"
