#!/bin/sh
# Checks build/tools/hint_page's script pages on the sample stage: a page is
# taken at its script's screenshot line with its ring; a script that fails, or
# never takes a page it was asked for, ends with an error and writes nothing.
# hint_page_test.sh TOOL WORKDIR
set -u
tool=$1 work=$2
t=tests/tools/hint_page
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "hint_page_test: $*" >&2; exit 1; }
size() {  # the PNG's width and height
  python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$1"
}
SAFE=StageSample/Room2/SafeCorner/SafePop
"$tool" --stage Sample --debug --seed 1 --save-dir "$work/s1" --open $SAFE --play $t/safe_code.txt \
  --shot build/hint_test_safe.png "$work/safe.png" --mark $SAFE >"$work/1.log" 2>&1 ||
  fail "the safe page failed: $(tail -3 "$work/1.log")"
[ -f "$work/safe.png" ] || fail "no safe page written"
[ "$(size "$work/safe.png")" = "450 450" ] || fail "the safe page is $(size "$work/safe.png"), not 450 450"
# A shot asked for that the script never takes is an error, not a missing page.
"$tool" --stage Sample --debug --seed 1 --save-dir "$work/s2" --open $SAFE --play $t/safe_code.txt \
  --shot build/hint_test_other.png "$work/other.png" >"$work/2.log" 2>&1 && fail "a page never taken passed"
grep -q "has no line 'screenshot build/hint_test_other.png'" "$work/2.log" || fail "no word of the missing page: $(tail -3 "$work/2.log")"
[ -f "$work/other.png" ] && fail "a page was written for a shot never taken"
# A failing line stops the run before its page.
"$tool" --stage Sample --debug --seed 1 --save-dir "$work/s3" --play $t/wrong_tap.txt \
  --shot build/hint_test_wrong.png "$work/wrong.png" >"$work/3.log" 2>&1 && fail "a failing script passed"
grep -q "wrong_tap.txt:2" "$work/3.log" || fail "the failure does not name its line: $(tail -3 "$work/3.log")"
[ -f "$work/wrong.png" ] && fail "a failing script wrote its page"
echo "hint_page_test: ok"
