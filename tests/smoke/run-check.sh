#!/usr/bin/env bash
# Runs ./run.sh as a user does, with the build already done, and checks that
# the frame window of the sample database appears; then closes the program
# with Alt+F4 and checks that it ends with status 0 and leaves no process.
# Usage: run-check.sh nodisplay|display|print
#   nodisplay: no DISPLAY, so ./run.sh starts its own Xvfb. It used to fail
#              every time: winepath left a Wine server started with no
#              display, the program joined it and died for want of one.
#   display:   ./run.sh under an Xvfb display of ours. It was seen failing
#              once with no display in a parallel run: xvfb-run -a let two
#              runs choose one display number, and this script then took
#              the display of a server that had failed. Each run's server
#              now chooses its own number (scripts/xvfb-run.sh).
#   print:     as display, on a new prefix, and before closing prints
#              "Customers by State" from the File menu: the job must land in
#              build/wine/print-jobs with every customer and the totals.
set -uo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
mode="$1"
caption="Tavrin : Sample Order Entry"
prefix="$top/build/wine/wineprefix"
log="$(mktemp "${TMPDIR:-/tmp}/tavrin-run.XXXXXX")"

case "$mode" in
  nodisplay) command=(env -u DISPLAY "$top/run.sh") ;;
  display | print) command=("$top/scripts/xvfb-run.sh" "$top/run.sh") ;;
  *) echo "usage: run-check.sh nodisplay|display|print" >&2; exit 2 ;;
esac
jobs="$top/build/wine/print-jobs"
if [ "$mode" = print ]; then
  # A machine where ./run.sh never ran: its prefix has no printer yet.
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null
  rm -rf "$prefix"
fi
jobs_before="$(ls "$jobs"/job-*.ps 2>/dev/null)"
# A session of its own, so that every process the run starts can be found.
setsid "${command[@]}" </dev/null >"$log" 2>&1 &
sid=$!

# The live processes of the session; one that has ended but is not yet
# reaped is gone.
session_pids() { ps -s "$sid" -o pid=,stat= 2>/dev/null | awk '$2 !~ /^Z/ { print $1 }'; }
finish() {
  local status=$1
  if kill -0 "$sid" 2>/dev/null; then
    session_pids | xargs -r kill 2>/dev/null
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null
  fi
  if [ "$status" -ne 0 ]; then
    echo "--- output of ./run.sh"
    cat "$log"
  fi
  rm -f "$log"
  exit "$status"
}
fail() {
  echo "FAILED: $*"
  if kill -0 "$sid" 2>/dev/null; then
    echo "./run.sh was still running, with these windows:"
    xwininfo -root -tree 2>/dev/null | grep '^ *0x.* "'
  else
    wait "$sid"
    echo "./run.sh had ended with status $? after ${SECONDS}s"
  fi
  finish 1
}

# waitfor SECONDS COMMAND...: true once COMMAND succeeds within SECONDS.
waitfor() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    kill -0 "$sid" 2>/dev/null || "$@" || return 1
    sleep 0.5
  done
}

# The X server the program uses is the only one in the session; its command
# line names the authority file that scripts/xvfb-run.sh made, and the file
# "display" beside it the display, once the server is ready.
xvfb=""
DISPLAY=""
find_xvfb() {
  xvfb="$(ps -s "$sid" -o pid=,args= | awk '$2 == "Xvfb" { print; exit }')"
  [ -n "$xvfb" ] || return 1
  XAUTHORITY="$(sed -n 's/.* -auth \([^ ]*\).*/\1/p' <<<"$xvfb")"
  local number
  number="$(cat "$(dirname "$XAUTHORITY")/display" 2>/dev/null)"
  [ -n "$number" ] && DISPLAY=":$number"
}
# First start of the build and of the prefix included.
waitfor 120 find_xvfb || fail "no Xvfb was started"
xvfb_pid="$(awk '{ print $1 }' <<<"$xvfb")"
export DISPLAY XAUTHORITY

# windows NAME: the visible windows named NAME exactly.
windows() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && echo "$id"
  done
}
# press ID KEY: KEY typed into window ID, as a user would.
press() {
  timeout 10 xdotool windowfocus --sync "$1" && xdotool key --clearmodifiers "$2"
}

# The Welcome dialog comes first at every start until the user turns it off;
# OK opens the database.
frame=""
frame_shown() {
  local id
  for id in $(windows "Welcome"); do press "$id" Return; done
  frame="$(windows "$caption" | head -1)"
  [ -n "$frame" ]
}
waitfor 180 frame_shown || fail "no visible window \"$caption\" appeared"
# Xvfb has no window manager, so one runs beside the program, on its own
# Xvfb and on ours alike: without one Wine waited 2 s each time a window was
# hidden (every dialog that closed; File > Exit took four).
# (ps is read whole first: grep -q ends at the first match, and under
# pipefail the SIGPIPE that a still-writing ps then gets failed the check.)
session_args="$(ps -s "$sid" -o args=)"
grep -q '^evilwm' <<<"$session_args" || fail "no window manager runs beside the program"

# print_customers: File, Print Report..., the last report of the chooser
# ("Customers by State", by description), OK; then the new job in the
# folder, read by ghostscript.
new_job=""
job_landed() {
  new_job="$(comm -13 <(echo "$jobs_before") <(ls "$jobs"/job-*.ps 2>/dev/null) | head -1)"
  [ -n "$new_job" ]
}
chooser=""
chooser_shown() {
  chooser="$(windows "Print Report" | head -1)"
  [ -n "$chooser" ]
}
print_customers() {
  press "$frame" alt+f && xdotool key p || fail "could not open the File menu"
  waitfor 30 chooser_shown || fail "Print Report... showed no \"Print Report\" chooser"
  press "$chooser" End && xdotool key Return || fail "could not choose in the chooser"
  waitfor 120 job_landed || fail "no job appeared in $jobs"
  local text missing="" no
  text="$(gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=- "$new_job" 2>/dev/null)"
  grep -q "Customers by State" <<<"$text" || fail "the job has no title: $text"
  for no in $(seq 1001 1040); do
    grep -Eq "(^| )$no " <<<"$text" || missing+=" $no"
  done
  [ -z "$missing" ] || fail "customers missing from the job:$missing"$'\n'"$text"
  grep -Eq "40 customers +549000\.00" <<<"$text" || fail "no grand total \"40 customers 549000.00\": $text"
  [ -f "${new_job%.ps}.pdf" ] || waitfor 30 test -f "${new_job%.ps}.pdf" || fail "no PDF beside $new_job"
}
[ "$mode" = print ] && print_customers

# Unless turned off, closing asks whether to close the database: Yes.
ended() {
  local id
  kill -0 "$sid" 2>/dev/null || return 0
  for id in $(windows "Tavrin"); do
    [ "$id" = "$frame" ] || press "$id" Return
  done
  return 1
}
press "$frame" alt+F4 || fail "could not type Alt+F4 into the frame window"
waitfor 60 ended || fail "the program did not end after Alt+F4"
wait "$sid"
status=$?
[ "$status" -eq 0 ] || fail "./run.sh ended with status $status"

# The Wine server ends a few seconds after its last program.
WINEPREFIX="$prefix" timeout 30 wineserver -w || fail "the prefix's Wine server did not end"
left="$(session_pids)"
[ -z "$left" ] || fail "processes left behind: $(ps -o pid=,args= -p "${left//$'\n'/,}")"
xvfb_stat="$(ps -o stat= -p "$xvfb_pid")"
[ -n "$xvfb_stat" ] && [[ "${xvfb_stat// /}" != Z* ]] && fail "the Xvfb of the run was left behind"
[ "$mode" = print ] && echo "run.sh (print): the job $new_job holds the 40 customers and the total"
echo "run.sh ($mode): \"$caption\" appeared and the program ended cleanly"
finish 0
