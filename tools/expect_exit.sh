#!/bin/sh
# Runs a command and checks how it ends: its exit code and a text its output
# (stdout and stderr) must hold. For the command line's refusals in ctest.
#
#   tools/expect_exit.sh CODE TEXT COMMAND [ARG]...
code=$1
text=$2
shift 2
out=$("$@" 2>&1)
got=$?
status=0
if [ "$got" -ne "$code" ]; then
  echo "expect_exit: '$*' exited with $got, not $code" >&2
  status=1
fi
case "$out" in
  *"$text"*) ;;
  *) echo "expect_exit: the output of '$*' does not say: $text" >&2; status=1 ;;
esac
[ "$status" -eq 0 ] || printf '%s\n' "--- its output:" "$out" >&2
exit "$status"
