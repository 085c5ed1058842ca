#!/bin/sh
# The layering rules (ctest: layering). Run from the repo root; prints each
# breach as file:line and exits 1 when there is any.
# - engine/ includes nothing of the game (src/): its own includes start "engine/";
# - SDL is included only in engine/platform/sdl/ (the one place that talks to it);
# - src/core headers include nothing above core (only engine/ and core/);
# - SDL and libsodium are linked PRIVATE, so their headers do not reach the game.
cd "$(dirname "$0")/.." || exit 2
found=0
report() { # title, breaches (the function runs in this shell, so `found` sticks)
  if [ -n "$2" ]; then
    echo "$1:"
    echo "$2" | sed 's/^/  /'
    found=1
  fi
}
out=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' engine --include='*.h' --include='*.cpp' \
  | grep -vE '#[[:space:]]*include[[:space:]]*"engine/')
report "engine/ includes something outside the engine" "$out"
out=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.a-z]*\.h)' engine src tools bench tests \
     --include='*.h' --include='*.cpp' \
  | grep -v '^engine/platform/sdl/')
report "SDL included outside engine/platform/sdl" "$out"
out=$(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src/core/*.h \
  | grep -vE '#[[:space:]]*include[[:space:]]*"(engine|core)/')
report "a src/core header includes code above core" "$out"
out=$(find . -name CMakeLists.txt -not -path './build*' | xargs grep -nE 'PkgConfig::(SDL2|SODIUM)' \
  | grep -v 'PRIVATE')
report "SDL or libsodium linked other than PRIVATE" "$out"
[ "$found" = 0 ] && echo "layering: all rules hold"
exit $found
