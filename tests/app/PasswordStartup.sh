#!/usr/bin/env bash
# Opens a library protected by a password of the user's own through the real
# start-up of Lumenstack on a virtual display, on a private session bus with a
# real keyring daemon: the first start asks for the password in its window, a
# wrong one is told and asked again, the right one is typed with "Remember on
# this computer" ticked; the second start opens the library without asking.
# Meanwhile the command line of every process is searched for the password,
# and afterwards the settings store, the log and every file of the run. The
# password travels only through standard input and typed keys.
#
# PasswordStartup.sh BIN_DIR TESTS_DIR SOURCE_DIR [SHOTS_DIR]
set -euo pipefail
bin="$1" tests="$2" top="$3" shots="${4:-}"

if [ -z "${LUMENSTACK_SESSION_BUS:-}" ]; then
  for tool in dbus-run-session gnome-keyring-daemon Xvfb openbox xdotool xprop sqlcipher; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is missing; scripts/install-deps installs it"
      exit 77
    fi
  done
  work="$(mktemp -d /tmp/lumenstack-password.XXXXXX)"
  trap 'rm -rf "$work"' EXIT
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
  export XDG_STATE_HOME="$work/home/.local/state" XDG_CACHE_HOME="$work/home/.cache"
  export XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp" LUMENSTACK_SESSION_BUS=1
  mkdir -p "$HOME" "$TMPDIR" && mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset DBUS_SESSION_BUS_ADDRESS DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION SESSION_MANAGER
  status=0
  dbus-run-session -- "$0" "$@" "$work" </dev/null || status=$?
  exit "$status"
fi
work="$5"

readonly password='Typed only: 7 wild Horses'
readonly wrong='not the password'
readonly changed='Changed: 3 quiet Foxes'
pids=()
program_pid=""

fail() {
  echo "FAILED: $*" >&2
  [ -n "${DISPLAY:-}" ] && [ -n "$shots" ] && import -window root "$shots/failure.png" 2>/dev/null
  [ -f "$work/program.log" ] && sed 's/^/program: /' "$work/program.log" >&2
  exit 1
}

cleanup() {
  local pid
  for pid in "$program_pid" "${pids[@]}"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
}
trap cleanup EXIT

constant() {
  sed -n "s/^$1|//p" "$top/resources/text/const.txt" | head -n 1
}
text() {
  sed -n "s/^$1|//p" "$top/resources/text/en.txt" | head -n 1
}

wait_until() {
  local seconds="$1" what="$2"
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out after ${seconds}s waiting for $what"
    if [ -n "$program_pid" ] && ! kill -0 "$program_pid" 2>/dev/null; then
      fail "Lumenstack exited while waiting for $what"
    fi
    sleep 0.2
  done
}

window() {
  xdotool search --onlyvisible --name "$1" | head -n 1 | grep .
}

shot() {
  [ -n "$shots" ] && import -window root "$shots/$1.png"
  return 0
}

# No process of the run has the password on its command line.
check_command_lines() {
  local file
  for file in /proc/[0-9]*/cmdline; do
    # A process may end between the listing and the reading.
    if { tr '\0' ' ' <"$file"; } 2>/dev/null | grep -qF -e "$password" -e "$changed"; then
      fail "the password is on the command line of process ${file//[^0-9]/}"
    fi
  done
}

# Types the password (or any text) into the window that has the focus, from
# standard input: printf is built into the shell, so no process carries it.
type_text() {
  printf '%s' "$1" | xdotool type --delay 30 --file -
}

start_program() {
  "$bin/Lumenstack" >>"$work/program.log" 2>&1 &
  program_pid=$!
}

quit_program() {
  local main
  main="$(window '^Lumenstack')" || fail "no main window"
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  xdotool key --clearmodifiers --delay 150 alt+f x
  local deadline=$((SECONDS + 30))
  while kill -0 "$program_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "Lumenstack did not close"
    sleep 0.2
  done
  wait "$program_pid" || fail "Lumenstack exited with status $?"
  program_pid=""
}

library_count() {
  printf "PRAGMA key = '%s';\nPRAGMA cipher_page_size = 4096;\nSELECT count(*) FROM Paths;\n" "$1" |
    sqlcipher -batch "$library" 2>/dev/null | tail -n 1
}

[ -z "$shots" ] || mkdir -p "$shots"
[ -z "$shots" ] || rm -f "$shots"/*.png

# The search finds a password planted on a command line.
bash -c 'while :; do sleep 0.1; done' planted "$password" &
planted=$!
if (check_command_lines) 2>/dev/null; then
  fail "the command-line search does not find a planted password"
fi
kill "$planted"
wait "$planted" 2>/dev/null || true

# The keyring of a desktop session, its login keyring unlocked.
printf '%s' 'keyring of the session' | gnome-keyring-daemon --unlock --components=secrets >/dev/null

# The library, and the settings of a user who opens it at start.
library="$HOME/Pictures/Library.mdb"
mkdir -p "$(dirname "$library")"
printf '%s' "$password" | "$tests/make_password_library" "$library" || fail "the library was not made"
store="$XDG_CONFIG_HOME/Lumenstack/registry"
mkdir -p -m 700 "$(dirname "$store")"
key="$(constant 100)"
{
  printf 'string|%s|%s|%s\n' "$key" "$(constant 104)" "$library"
  printf 'number|%s|%s|1\n' "$key" "$(constant 105)"
  printf 'number|%s|%s|0\n' "$key" "$(constant 111)"
  printf 'number|%s|%s|0\n' "$key" "$(constant 119)"
} >"$store"

# The sqlcipher shell reads the library with the user's password only.
[ "$(library_count "$password")" = 1 ] || fail "sqlcipher cannot read the library with its password"
[ "$(library_count "$(constant 71)")" != 1 ] || fail "sqlcipher reads the library with the built-in key"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x700x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
wait_until 10 "the virtual display" test -s "$work/display"
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= LANG=C.UTF-8
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_until 10 "the window manager" xprop -root _NET_SUPPORTING_WM_CHECK

title="^$(text 1401)\$"
echo "first start: the password is asked"
start_program
wait_until 30 "the password window" window "$title"
prompt="$(window "$title")"
xdotool windowactivate --sync "$prompt" 2>/dev/null || true
check_command_lines
shot 1-asked
type_text "$wrong"
xdotool key --clearmodifiers Return
# Asked again, with the wrong password told.
wait_until 20 "the password window again" window "$title"
sleep 0.5
xdotool windowactivate --sync "$(window "$title")" 2>/dev/null || true
shot 2-wrong-password
type_text "$password"
check_command_lines
shot 3-typed
# "Remember on this computer": Alt and its underlined letter.
xdotool key --clearmodifiers alt+r
# The box changes once its click has been shown.
sleep 0.5
shot 4-remember
xdotool key --clearmodifiers Return
wait_until 30 "the library's browser" window '^Lumenstack - \['
check_command_lines
shot 5-open
quit_program

echo "second start: opened with the remembered password"
start_program
wait_until 30 "the library's browser" window '^Lumenstack - \['
window "$title" && fail "the password was asked although it is remembered"
check_command_lines
shot 6-remembered

echo "Tools > Settings > Library > Password...: changed, not remembered"
xdotool key --clearmodifiers --delay 150 alt+t s
wait_until 20 "the settings window" window "^$(text 301)\$"
xdotool key --clearmodifiers ctrl+Tab
sleep 0.3
shot 7-settings-library
xdotool key --clearmodifiers alt+p
wait_until 20 "the password dialog" window "$title"
sleep 0.3
shot 8-password-dialog
type_text "$password"
xdotool key --clearmodifiers Tab
type_text "$changed"
xdotool key --clearmodifiers Tab
type_text "$changed"
check_command_lines
shot 9-password-typed
xdotool key --clearmodifiers Return
wait_until 30 "the message of the change" window "^$(text 102)\$"
shot 10-password-changed
xdotool key --clearmodifiers Return
# Escape goes to the settings window only once the message has gone and the
# settings window has the keyboard again.
wait_until 20 "the message of the change to close" sh -c "! xdotool search --onlyvisible --name '^$(text 102)\$' | grep -q ."
xdotool windowactivate --sync "$(window "^$(text 301)\$")" 2>/dev/null || true
xdotool key --clearmodifiers Escape
wait_until 20 "the settings window to close" sh -c "! xdotool search --onlyvisible --name '^$(text 301)\$' | grep -q ."
wait_until 30 "the library's browser" window '^Lumenstack - \['
quit_program
[ "$(library_count "$changed")" = 1 ] || fail "sqlcipher cannot read the library with the changed password"
[ "$(library_count "$password")" != 1 ] || fail "sqlcipher still reads the library with the old password"

echo "third start: asked again (forgotten), cancelled: no library"
start_program
wait_until 30 "the password window" window "$title"
xdotool windowactivate --sync "$(window "$title")" 2>/dev/null || true
xdotool key --clearmodifiers Escape
wait_until 20 "the main window without a library" window '^Lumenstack$'
sleep 0.5
window "$title" && fail "the password was asked again after Cancel"
shot 11-cancelled
quit_program

# Nowhere in the files of the run: the settings store, the log, the temporary
# folder, the program's output. (The keyring keeps it encrypted.)
[ -f "$store" ] || fail "no settings store"
if grep -rlaF -e "$password" -e "$changed" "$work"; then
  fail "the password was found in the files above"
fi
grep -qaF -- "$password" "$store" && fail "the password is in the settings store"
echo "passed: asked, told wrong, opened, remembered, changed, forgotten, cancelled; no command line or file holds a password"
