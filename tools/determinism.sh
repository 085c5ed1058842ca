#!/bin/sh
# Plays one walkthrough twice, each time from a fresh save folder (the same
# path, so the store's dump names the same file) with the same seed, and checks
# that both runs end with the same save store (--dump-store) and the same last
# frame (--screenshot). Headless runs step exact 1/60 s frames, so any
# difference is a fault: wall-clock time or an unseeded draw leaking into play.
#
#   tools/determinism.sh EXE SCRIPT WORK_DIR [SEED]
set -eu
exe=$1
script=$2
work=$3
seed=${4:-1}
rm -rf "$work"
mkdir -p "$work"
for run in 1 2; do
  rm -rf "$work/save"
  if ! "$exe" --headless --script "$script" --seed "$seed" --save-dir "$work/save" \
      --dump-store "$work/store$run.json" --screenshot "$work/frame$run.png" >"$work/run$run.log" 2>&1; then
    echo "determinism: run $run of $script failed; its log:" >&2
    tail -n 20 "$work/run$run.log" >&2
    exit 1
  fi
done
status=0
if ! cmp -s "$work/store1.json" "$work/store2.json"; then
  echo "determinism: the two runs of $script left different stores:" >&2
  diff "$work/store1.json" "$work/store2.json" >&2 || true
  status=1
fi
if ! cmp -s "$work/frame1.png" "$work/frame2.png"; then
  echo "determinism: the two runs of $script ended on different frames ($work/frame1.png, $work/frame2.png)" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "determinism: $script twice with seed $seed: same store, same last frame"
exit "$status"
