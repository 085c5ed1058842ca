#!/bin/sh
# Plays a walkthrough in a real SDL window (the desktop renderer) under a
# virtual X server, then the same walkthrough headless, and compares the two
# last frames. Skips (exit 77) when no Xvfb is installed.
# usage: real_window.sh TILESCAPE IMAGE_DIFF SCRIPT WORKDIR
set -u
game=$1 diff=$2 script=$3 work=$4
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIP: no Xvfb found; install the Debian package xvfb to run the game in a real window here"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work/window" "$work/headless" || exit 1
# The window opens at its own size on a large screen, as on a desktop.
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$game" --script "$script" --seed 1 --save-dir "$work/window" --screenshot "$work/window.png" \
  >"$work/window.log" 2>&1
rc=$?
if [ $rc -ne 0 ]; then
  echo "the walkthrough failed in a real window (exit $rc):"
  tail -20 "$work/window.log"
  exit 1
fi
if grep -q "running headless" "$work/window.log"; then
  echo "no window could be opened under Xvfb:"
  tail -20 "$work/window.log"
  exit 1
fi
"$game" --headless --script "$script" --seed 1 --save-dir "$work/headless" --screenshot "$work/headless.png" \
  >"$work/headless.log" 2>&1 || { echo "the headless walkthrough failed"; tail -20 "$work/headless.log"; exit 1; }
# The window runs on the wall clock, so idle animations may stand a frame apart: close, not equal.
"$diff" "$work/window.png" "$work/headless.png"
