#!/usr/bin/env bash
# Tests the Windows installer under Wine, in a Wine prefix and a home folder
# of its own, made anew for every run: a silent install for the current user;
# the files, shortcuts, uninstall entry and PATH entry it makes; drop to
# convert through the Send To and desktop shortcuts, on the sample book and
# on a name with blanks and letters beyond ASCII, every output equal byte for
# byte to the Linux build's, and " (2)" when a name is taken; what the drop
# programs say and when they wait for a key; a converter double-clicked,
# whose window waits for a key; a silent uninstall that leaves
# nothing behind; then the same install and uninstall for all users.
# Each check prints "ok: ..." or "FAILED: ...".
#
#   test_installer.sh INSTALLER SAMPLES WORK_DIR
# with SAMPLES the folder of the sample books (book.txt, warnings.txt), and
# REFERENCE_MARK2CODE, REFERENCE_CODE2MARK (the Linux programs) and
# WARNING_STAND_IN (warning_stand_in.exe of the Windows build) in the
# environment.
set -euo pipefail

installer=$(realpath "$1")
sample=$(realpath "$2/book.txt")
warnings_sample=$(realpath "$2/warnings.txt")
# The version the installer's name gives, which its uninstall entry shows.
version=$(basename "$installer" | sed -n 's/^brailletext-\(.*\)-windows-x86_64\.exe$/\1/p')
mkdir -p "$3"
work=$(realpath "$3")

# Wine: no debug channels; no menu entries or icons made on the Linux side
# (winemenubuilder), no prompts for Mono or Gecko; names read as UTF-8. The
# home folder is the test's own, since Wine links the Windows desktop and
# documents folders to it.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LC_ALL=C.UTF-8
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_DESKTOP_DIR
export HOME=$work/home

# A prefix prepared once (and again for another Wine), copied for each run.
pristine=$work/pristine
wine_version=$(wine --version)
if [ ! -f "$pristine/system.reg" ] || [ "$(cat "$work/pristine.version" 2>/dev/null)" != "$wine_version" ]; then
  echo "Preparing the Wine prefix $pristine"
  rm -rf "$pristine" "$HOME"
  mkdir -p "$HOME"
  WINEPREFIX=$pristine wineboot -i > "$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; exit 1; }
  WINEPREFIX=$pristine wineserver -w
  echo "$wine_version" > "$work/pristine.version"
fi
export WINEPREFIX=$work/prefix
# shellcheck source=scripts/checks.sh
source "$(dirname "$0")/checks.sh"
trap 'wineserver -k 2>/dev/null || true; rm -f "$checks_log"' EXIT

wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX" "$HOME" "$work/books"
cp -a "$pristine" "$WINEPREFIX"
mkdir -p "$HOME"

user=$(id -un)
drive_c=$WINEPREFIX/drive_c
profile=$drive_c/users/$user
user_folder=$profile/AppData/Local/Programs/brailletext
user_folder_windows="C:\\users\\$user\\AppData\\Local\\Programs\\brailletext"
all_folder=$drive_c/Program\ Files/brailletext
send_to=$profile/AppData/Roaming/Microsoft/Windows/SendTo
send_to_windows="C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\SendTo"
user_menu=$profile/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/brailletext
all_menu=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/brailletext
desktop=$(realpath "$profile/Desktop")
desktop_windows="C:\\users\\$user\\Desktop"
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\brailletext'
system_environment='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
to_coded="Markup text to coded text"
to_markup="Coded text to markup text"

# Waits until every program of the prefix has ended and the registry is
# written out.
settle() { wineserver -w; }
windows_path() { local path=${1//\//\\}; printf 'Z:%s' "$path"; }
# reg_value KEY NAME: the value as stored, unexpanded.
reg_value() {
  wine reg query "$1" /v "$2" < /dev/null 2> /dev/null | tr -d '\r' |
    sed -n 's/^ *[^ ]*    REG_[A-Z_]*    //p'
}
has_reg_key() { wine reg query "$1" < /dev/null > /dev/null 2>&1; }
no_reg_key() { ! has_reg_key "$1"; }
no_reg_value() { ! wine reg query "$1" /v "$2" < /dev/null > /dev/null 2>&1; }
uninstall_listed() {  # ROOT FOLDER: the entry names the uninstaller in FOLDER
  local command
  command=$(reg_value "$1\\$uninstall_key" UninstallString)
  [ "$command" = "\"$2\\uninstall.exe\"" ] || { echo "UninstallString: $command"; return 1; }
}
# Opens a shortcut on a file, as Explorer does for Send To and for a file
# dropped on a shortcut, and waits for the conversion to end.
open_shortcut() {  # LNK_WINDOWS_PATH FILE
  wine start /b /wait "$1" "$(windows_path "$2")" < /dev/null > /dev/null 2>&1 || true
  settle
}
same_bytes() { cmp "$1" "$2"; }
all_present() {  # FOLDER FILE...
  local folder=$1 file
  shift
  for file in "$@"; do [ -f "$folder/$file" ] || { echo "missing: $folder/$file"; return 1; }; done
}
none_present() {
  local path
  for path in "$@"; do [ ! -e "$path" ] || { echo "still there: $path"; return 1; }; done
}
# Everything in the prefix's C: drive but Wine's own folder and the temp
# folders, and the home folder, one path a line.
snapshot() {
  { (cd "$drive_c" && find . -path ./windows -prune -o -path '*/Temp' -prune -o -print)
    (cd "$HOME" && find . -print | sed 's|^|home/|'); } | sort
}
mentions_nothing() {  # the registry files name none of it
  ! grep -i -E 'brailletext|mark2code|code2mark' "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg"
}

# The Linux build's outputs, the bytes each conversion must give.
reference=$work/reference
rm -rf "$reference"
mkdir -p "$reference"
cp "$sample" "$reference/book.txt"
cp "$warnings_sample" "$reference/warnings.txt"
(cd "$reference" && "$REFERENCE_MARK2CODE" book.txt book.bru > /dev/null 2>&1 &&
  "$REFERENCE_CODE2MARK" book.bru book.htm > /dev/null &&
  "$REFERENCE_MARK2CODE" warnings.txt warnings.bru > /dev/null 2>&1 &&
  "$REFERENCE_CODE2MARK" warnings.bru warnings.htm > /dev/null 2>&1)
# A small book that converts without a warning, for the window that closes
# by itself.
printf '<title>A Book\r\n<h1>One\r\nIt was a dark night.\r\n' > "$reference/clean.txt"
(cd "$reference" && "$REFERENCE_MARK2CODE" clean.txt clean.bru > /dev/null)

installed_files=(mark2code.exe code2mark.exe mark2code-drop.exe code2mark-drop.exe README.txt
  LICENSE.txt sample/book.txt sample/warnings.txt manuals/mark2code.html manuals/code2mark.html
  manuals/mark2code.txt manuals/code2mark.txt "Convert books in the browser.html" uninstall.exe)
menu_entries=("Read me.lnk" "mark2code manual.lnk" "code2mark manual.lnk" "Sample book.lnk"
  "Convert books in the browser.lnk" "Uninstall brailletext.lnk")

echo "== An install for the current user"
user_path_before='C:\Tools;%USERPROFILE%\bin'
wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$user_path_before" /f < /dev/null > /dev/null
settle
before=$(snapshot)
check "the silent install for the current user ends with status 0" wine "$installer" /S /CurrentUser
settle
check "every file is in the user's programs folder" all_present "$user_folder" "${installed_files[@]}"
check "the read-me has CR LF line ends" grep -q $'\r$' "$user_folder/README.txt"
check "the Start-menu folder holds the read-me, the manuals, the sample and the uninstaller" \
  all_present "$user_menu" "${menu_entries[@]}"
check "both Send To entries are there" all_present "$send_to" "$to_coded.lnk" "$to_markup.lnk"
check "both desktop shortcuts are there" all_present "$desktop" "$to_coded.lnk" "$to_markup.lnk"
check "the uninstaller is listed among the user's installed programs" \
  uninstall_listed HKCU "$user_folder_windows"
check "the uninstall entry shows version $version" \
  test "$(reg_value "HKCU\\$uninstall_key" DisplayVersion)" = "$version"
check "the Start-menu entry \"Convert books in the browser\" opens the page in the program folder" \
  sh -c '{ strings -a "$1"; strings -a -e l "$1"; } | grep -q "Convert books in the browser.html"' sh \
  "$user_menu/Convert books in the browser.lnk"
check "the program folder is added at the end of the user's PATH" test \
  "$(reg_value 'HKCU\Environment' Path)" = "$user_path_before;$user_folder_windows"

echo "== Drop to convert through the shortcuts"
books=$work/books
plain=$books/plain
letters="$books/Bücher für alle"
mkdir -p "$plain" "$letters"
cp "$sample" "$plain/book.txt"
odd="Ærø — 目录 ✓"
cp "$sample" "$letters/$odd.txt"
open_shortcut "$send_to_windows\\$to_coded.lnk" "$plain/book.txt"
check "Send To \"$to_coded\" makes book.bru as the Linux build does" \
  same_bytes "$reference/book.bru" "$plain/book.bru"
open_shortcut "$desktop_windows\\$to_coded.lnk" "$plain/book.txt"
check "the desktop shortcut makes book (2).bru, book.bru taken, and leaves book.bru alone" \
  sh -c 'cmp "$1/book.bru" "$2/book (2).bru" && cmp "$1/book.bru" "$2/book.bru"' sh \
  "$reference" "$plain"
open_shortcut "$send_to_windows\\$to_markup.lnk" "$plain/book.bru"
check "Send To \"$to_markup\" makes book.htm as the Linux build does" \
  same_bytes "$reference/book.htm" "$plain/book.htm"
open_shortcut "$desktop_windows\\$to_markup.lnk" "$plain/book.bru"
check "the desktop shortcut makes book (2).htm, book.htm taken" \
  same_bytes "$reference/book.htm" "$plain/book (2).htm"
open_shortcut "$desktop_windows\\$to_coded.lnk" "$letters/$odd.txt"
check "a name with blanks and letters beyond ASCII, markup to coded text" \
  same_bytes "$reference/book.bru" "$letters/$odd.bru"
open_shortcut "$send_to_windows\\$to_markup.lnk" "$letters/$odd.bru"
check "a name with blanks and letters beyond ASCII, coded to markup text" \
  same_bytes "$reference/book.htm" "$letters/$odd.htm"
check "code2mark left no temp file in the books' folders" \
  none_present "$plain/zq67.txt" "$plain/zq69.txt" "$letters/zq67.txt" "$letters/zq69.txt"

echo "== What the drop programs say"
# Run here without a console window: the key they wait for is then one byte
# of standard input, and /dev/null gives none.
console=$work/console
mkdir -p "$console"
drop_run() {  # NAME PROGRAM ARGUMENT...: status, output and messages in $console/NAME.*
  local name=$1 status=0
  shift
  (cd "$plain" && wine "$@" < /dev/null > "$console/$name.out" 2> "$console/$name.err") || status=$?
  echo "$status" > "$console/$name.status"
}
cp "$reference/clean.txt" "$plain/clean.txt"
cp "$reference/clean.txt" "$letters/$odd clean.txt"
drop_run two "$user_folder/mark2code-drop.exe" clean.txt "../Bücher für alle/$odd clean.txt"
check "two files converted: status 0, each named, no wait for a key" sh -c '
  test "$(cat "$1/two.status")" = 0 &&
  grep -q "^mark2code-drop: .*\\\\clean.txt -> clean.bru" "$1/two.err" &&
  grep -q "^mark2code-drop: .*\\\\$2 clean.txt -> $2 clean.bru" "$1/two.err" &&
  grep -q "^mark2code-drop: 2 files converted; the new files are .*\\\\clean.bru, .*\\\\$2 clean.bru" "$1/two.err" &&
  ! grep -q "press a key" "$1/two.err" &&
  test "$(grep -c "^mark2code version 2.0" "$1/two.out")" = 2' sh "$console" "$odd"
check "the outputs of that run equal the Linux build's" sh -c \
  'cmp "$1/clean.bru" "$2/clean.bru" && cmp "$1/clean.bru" "$3 clean.bru"' sh \
  "$reference" "$plain" "$letters/$odd"
drop_run missing "$user_folder/code2mark-drop.exe" missing.bru book.bru
check "a file that fails: status 1, the converter's message, a wait for a key, no empty file left" \
  sh -c '
  test "$(cat "$1/missing.status")" = 1 &&
  grep -q "Cannot open input bru file: missing.bru" "$1/missing.out" &&
  grep -q "^code2mark-drop: missing.bru not converted: code2mark ended with exit status 1" "$1/missing.err" &&
  grep -q "^code2mark-drop: 1 file converted, 1 file not converted; the new file is .*\\\\book (3).htm; press a key to close this window" "$1/missing.err" &&
  test ! -e "$2/missing.htm" && cmp "$3/book.htm" "$2/book (3).htm"' sh "$console" "$plain" "$reference"
drop_run nothing "$user_folder/mark2code-drop.exe"
check "no file given: status 1, a word on what to do, a wait for a key" sh -c '
  test "$(cat "$1/nothing.status")" = 1 &&
  grep -q "^mark2code-drop: no file given: .*press a key to close this window" "$1/nothing.err"' sh "$console"
# Any line a converter writes on standard error is a warning: the window
# waits, though every file was converted.
stand_in=$work/stand-in
rm -rf "$stand_in"
mkdir -p "$stand_in"
cp "$user_folder/mark2code-drop.exe" "$stand_in/"
cp "$WARNING_STAND_IN" "$stand_in/mark2code.exe"
drop_run warned "$stand_in/mark2code-drop.exe" book.txt
check "a converter's warning is shown, and the window waits for a key, status 0" sh -c '
  test "$(cat "$1/warned.status")" = 0 &&
  grep -q "^stand-in: a warning about book.txt" "$1/warned.err" &&
  grep -q "^mark2code-drop: 1 file converted, with the messages above; the new file is .*\\\\book (3).bru; press a key to close this window" "$1/warned.err"' \
  sh "$console"
# The sample book converts without a message, so its window closes by
# itself; the sample of warnings shows each converter's warnings once.
drop_run sample "$user_folder/mark2code-drop.exe" book.txt
check "the sample book converts without a warning: status 0, no wait for a key" sh -c '
  test "$(cat "$1/sample.status")" = 0 && ! grep -q "warning\|press a key" "$1/sample.err" &&
  grep -q "^mark2code-drop: 1 file converted; the new file is .*\\\\book (4).bru" "$1/sample.err"' sh "$console"
cp "$warnings_sample" "$plain/warnings.txt"
drop_run warnings "$user_folder/mark2code-drop.exe" warnings.txt
check "the sample of warnings: mark2code's three warnings, a wait for a key, the Linux build's bytes" sh -c '
  test "$(cat "$1/warnings.status")" = 0 &&
  test "$(grep -c "^mark2code: warnings.txt:[0-9]*: warning: " "$1/warnings.err")" = 3 &&
  grep -q "^mark2code-drop: 1 file converted, with the messages above; the new file is .*\\\\warnings.bru; press a key" "$1/warnings.err" &&
  cmp "$2/warnings.bru" "$3/warnings.bru"' sh "$console" "$reference" "$plain"
drop_run period "$user_folder/code2mark-drop.exe" warnings.bru
check "and its coded text: code2mark's warning of a period, the Linux build's bytes" sh -c '
  test "$(cat "$1/period.status")" = 0 &&
  test "$(grep -c "^code2mark: warnings.bru:[0-9]*: warning: a period before" "$1/period.err")" = 1 &&
  cmp "$2/warnings.htm" "$3/warnings.htm"' sh "$console" "$reference" "$plain"

echo "== A converter double-clicked"
# Explorer gives a double-clicked console program a console window of its
# own; "start" does the same, and Wine shows that window on an X display (a
# virtual one here, with a screenshot of it in the work folder).
window_shown() { DISPLAY=$1 xdotool search --name "$2" > /dev/null 2>&1; }
double_click() {  # PROGRAM: its window stays with its usage line until a key is pressed
  local display=:$((100 + $$ % 800)) xvfb waited=0 status=0
  Xvfb "$display" -screen 0 1024x600x24 > /dev/null 2>&1 &
  xvfb=$!
  sleep 1
  (cd "$user_folder" && DISPLAY=$display wine start "$1" < /dev/null > /dev/null 2>&1)
  while ! window_shown "$display" "$1" && [ "$waited" -lt 30 ]; do sleep 1; waited=$((waited + 1)); done
  sleep 3
  if window_shown "$display" "$1"; then
    import -display "$display" -window root "$work/double-clicked-${1%.exe}.png" || true
    DISPLAY=$display xdotool key --window "$(DISPLAY=$display xdotool search --name "$1" | head -n 1)" space
    waited=0
    while window_shown "$display" "$1" && [ "$waited" -lt 20 ]; do sleep 1; waited=$((waited + 1)); done
    if window_shown "$display" "$1"; then echo "the window stayed after a key"; status=1; fi
  else
    echo "no window of $1 waited for a key"
    status=1
  fi
  kill "$xvfb"
  wait "$xvfb" 2> /dev/null || true
  return "$status"
}
check "mark2code.exe double-clicked: its window says how to use it and waits for a key" \
  double_click mark2code.exe
check "code2mark.exe double-clicked: the same" double_click code2mark.exe
settle

echo "== The uninstall for the current user"
check "the silent uninstall ends with status 0" wine "$user_folder/uninstall.exe" /S
settle
check "the program folder, the shortcuts and the Start-menu folder are gone" none_present \
  "$user_folder" "$user_menu" "$send_to/$to_coded.lnk" "$send_to/$to_markup.lnk" \
  "$desktop/$to_coded.lnk" "$desktop/$to_markup.lnk"
check "the uninstall entry is gone" no_reg_key "HKCU\\$uninstall_key"
check "the user's PATH is as it was before" test "$(reg_value 'HKCU\Environment' Path)" = "$user_path_before"
check "the registry mentions nothing of it" mentions_nothing
check "the C: drive and the home folder hold what they held before" \
  diff <(echo "$before") <(snapshot)
check "the converted books stay" all_present "$plain" book.bru "book (2).bru" book.htm "book (2).htm"
# NSIS's uninstaller runs from a copy of itself in the temp folder, so that
# it can delete uninstall.exe; the copy goes, but not the folder it ran in.
temp_left() {
  local temp=$profile/Temp
  [ -d "$temp" ] || return 0
  (cd "$temp" && find . -mindepth 1 ! -path './~nsu*.tmp' | grep . && return 1
   find . -mindepth 2 -path './~nsu*.tmp/*' | grep . && return 1
   return 0)
}
check "the temp folder holds nothing of it but the uninstaller's own empty ~nsu*.tmp folders" temp_left

echo "== PATH: a user without a PATH value, and a PATH too long to read whole"
wine reg delete 'HKCU\Environment' /v Path /f < /dev/null > /dev/null 2>&1 || true
settle
check "the install for a user without a PATH value ends with status 0" wine "$installer" /S /CurrentUser
settle
check "without a PATH value, the install makes one of the program folder alone" \
  test "$(reg_value 'HKCU\Environment' Path)" = "$user_folder_windows"
check "its uninstall ends with status 0" wine "$user_folder/uninstall.exe" /S
settle
check "and the uninstall deletes that value again" no_reg_value 'HKCU\Environment' Path
long_path="C:\\$(printf 'a%.0s' {1..1100})"
wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$long_path" /f < /dev/null > /dev/null
settle
check "the install for a user with a PATH too long to read ends with status 0" \
  wine "$installer" /S /CurrentUser
settle
check "a PATH too long to read whole is left as it was by the install" \
  test "$(reg_value 'HKCU\Environment' Path)" = "$long_path"
check "its uninstall ends with status 0" wine "$user_folder/uninstall.exe" /S
settle
check "and by the uninstall" test "$(reg_value 'HKCU\Environment' Path)" = "$long_path"
check "the registry mentions nothing of it" mentions_nothing

echo "== An install for all users"
system_path_before=$(reg_value "$system_environment" Path)
before=$(snapshot)
check "the silent install, run with administrator rights, ends with status 0" wine "$installer" /S
settle
check "every file is in Program Files" all_present "$all_folder" "${installed_files[@]}"
check "the Start-menu folder is everyone's" all_present "$all_menu" "${menu_entries[@]}"
check "the uninstaller is listed among the computer's installed programs" \
  uninstall_listed HKLM 'C:\Program Files\brailletext'
check "the program folder is added at the end of the system's PATH" test \
  "$(reg_value "$system_environment" Path)" = "$system_path_before;C:\\Program Files\\brailletext"
check "the silent uninstall ends with status 0" wine "$all_folder/uninstall.exe" /S
settle
check "the program folder and the Start-menu folder are gone" none_present "$all_folder" "$all_menu"
check "the system's PATH is as it was before" test "$(reg_value "$system_environment" Path)" = "$system_path_before"
check "the registry mentions nothing of it" mentions_nothing
check "the C: drive and the home folder hold what they held before" \
  diff <(echo "$before") <(snapshot)

checks_summary "installer checks"
