#!/usr/bin/env bash
# Builds the Windows programs with mingw-w64 (build/windows) and tests them
# under Wine: the unit tests of the Windows build, the end-to-end tests of both
# programs (the Linux test programs, run against the .exe files), and a byte
# for byte comparison of the Linux and the Windows build on the one list of
# cases (scripts/compare_builds.cjs).
# The installer that is shipped is tested with the release
# (scripts/check_package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install_deps.sh cmake g++ ninja-build libgtest-dev googletest \
  g++-mingw-w64-x86-64 wine wine64 mandoc nsis nodejs

jobs=$(nproc)
linux=$root/build/test
windows=$root/build/windows

# Wine: a private prefix under the build folder, prepared once and quietly;
# no debug channels; names and arguments read as UTF-8; one server kept up
# for all the runs below instead of one started for each program.
export WINEPREFIX=$windows/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LC_ALL=C.UTF-8
mkdir -p "$windows"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Preparing the Wine prefix $WINEPREFIX"
  wineboot -i > "$windows/wineboot.log" 2>&1 || { cat "$windows/wineboot.log"; exit 1; }
  wineserver -w
fi
wineserver -p 2> /dev/null || true  # one may be up already
trap 'wineserver -k 2>/dev/null || true' EXIT
# The first program of a session starts Wine's background services; started
# here, they hold no pipe of a test run open (a run would not end until they do).
wine cmd.exe /c exit < /dev/null > /dev/null 2>&1

cmake -S . -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$linux" -j "$jobs"
cmake -S . -B "$windows" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" > /dev/null
cmake --build "$windows" -j "$jobs"
rm -f "$windows"/junit-*.xml

mark2code_exe=$windows/mark2code/mark2code.exe
code2mark_exe=$windows/code2mark/code2mark.exe

# Under heavy parallel load Wine now and then fails to start a process at all
# (the test ends at once with no output): a failing test gets two more tries,
# so only what fails every time counts.
retry=(--repeat until-pass:3)

echo "== Unit tests of the Windows build, under Wine"
ctest --test-dir "$windows" --output-on-failure -j "$jobs" "${retry[@]}" \
  --output-junit "$windows/junit-unit.xml"

# The end-to-end tests of each program, then the hostile files and folders
# and code2mark's runs at once, all against the .exe files.
for suite in mark2code code2mark hostile; do
  case $suite in
    hostile) echo "== Hostile files and folders, and code2mark runs at once, against the .exe files, under Wine" ;;
    *) echo "== End-to-end tests against $suite.exe, under Wine" ;;
  esac
  E2E_LAUNCHER=wine \
  MARK2CODE_PROGRAM=$mark2code_exe \
  CODE2MARK_PROGRAM=$code2mark_exe \
    ctest --test-dir "$linux/tests/$suite" --output-on-failure -j "$jobs" "${retry[@]}" \
      --output-junit "$windows/junit-$suite.xml"
done

# The cases of the tables are held to their expected bytes under Wine by
# the unit and end-to-end tests above, so the comparison takes the shaped
# files and the runs in folders of their own.
echo "== The Windows build against the Linux build, on the shaped files and the runs in folders"
node scripts/compare_builds.cjs --reference "$linux/{program}/{program}" \
  --program "wine $windows/{program}/{program}.exe" --other-system --tries 3 \
  --group shaped --group folders --cases-tool "$linux/tests/case_table_json" --work "$windows/comparison"

echo "== Skipped tests, with their reasons"
scripts/skip_reasons.sh "$windows"/junit-*.xml
