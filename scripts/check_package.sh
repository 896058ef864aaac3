#!/usr/bin/env bash
# Checks the release that scripts/release.sh made in dist/: the names (the
# project's version in each) and the checksums; the source archive unpacks
# into one folder; lintian on the .deb (any error or warning fails), its
# contents, then the .deb installed with dpkg: both programs run from PATH
# and "man mark2code" and "man code2mark" show their pages, and it is removed
# again at the end; the zip unpacks into one folder with the programs, texts
# and manuals; the installer installs, converts and uninstalls under Wine
# (scripts/test_installer.sh); the page file converts the sample in headless
# Chromium opened from file:// (scripts/check_page_file.cjs). Needs root
# (dpkg -i). Each check prints "ok: ..." or "FAILED: ...".
#
#   check_package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install_deps.sh cmake g++ ninja-build man-db groff-base mandoc lintian unzip \
  g++-mingw-w64-x86-64 wine wine64 chromium xvfb xdotool imagemagick
scripts/install_web_packages.sh
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# shellcheck source=scripts/checks.sh
source scripts/checks.sh

dist=$root/dist
out=$root/build/package
# The release's own source and Linux build, from which it was made.
release=$root/build/release
linux=$release/linux
rm -rf "$out"
mkdir -p "$out"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$linux/CMakeCache.txt")
deb=$dist/brailletext_${version}_amd64.deb
zip=$dist/brailletext-$version-windows-x86_64.zip
installer=$dist/brailletext-$version-windows-x86_64.exe
page=$dist/brailletext-$version-web.html
source_archive=$dist/brailletext-$version-source.tar.gz
notes=$dist/brailletext-$version-release-notes.txt

echo "== The release of version $version in $dist"
ls -l "$dist"
check "dist/ holds the five files, the release note and SHA256SUMS, each named with version $version" \
  sh -c 'test "$(cd "$1" && ls | sort)" = "$(printf "%s\n" "$2" | sort)"' sh "$dist" \
  "SHA256SUMS
$(basename "$deb")
$(basename "$zip")
$(basename "$installer")
$(basename "$page")
$(basename "$source_archive")
$(basename "$notes")"
check "SHA256SUMS holds every other file's checksum, and each is right" sh -c '
  cd "$1" && test "$(cut -d " " -f 3 SHA256SUMS | sort)" = "$(ls | grep -v "^SHA256SUMS\$" | sort)" &&
  sha256sum --check --strict --quiet SHA256SUMS' sh "$dist"
check "the release note names the version and every file" sh -c '
  head -n 1 "$1" | grep -q "^brailletext $2: " &&
  for f in "$3" "$4" "$5" "$6" "$7"; do grep -q "$(basename "$f")" "$1" || exit 1; done' sh \
  "$notes" "$version" "$deb" "$zip" "$installer" "$page" "$source_archive"
check "the source archive unpacks into one folder, brailletext-$version, of that version" sh -c '
  tar -tzf "$1" | grep -v -q "^brailletext-$2/" && exit 1
  tar -xzf "$1" -O "brailletext-$2/CMakeLists.txt" | grep -q "^project(brailletext VERSION $2 "' \
  sh "$source_archive" "$version"

echo "== The Debian package"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
dpkg-deb --contents "$deb"
echo "lintian:"
lintian --display-info "$deb" 2>&1 | grep -v 'running with root privileges' | tee "$out/lintian.txt"
check "lintian finds no error and no warning" sh -c '! grep -E "^(E|W): " "$1"' sh "$out/lintian.txt"
check "the short description is under 80 characters" \
  sh -c 'test "$(dpkg-deb --field "$1" Description | head -n 1 | wc -c)" -lt 80' sh "$deb"
check "the package is of version $version" sh -c 'test "$(dpkg-deb --field "$1" Version)" = "$2"' sh "$deb" "$version"
check "the dependencies come from the programs' libraries" \
  sh -c 'dpkg-deb --field "$1" Depends | grep -q "libc6 (>= "' sh "$deb"
check "the manual pages are compressed, with the copyright file and the changelog" \
  sh -c 'list=$(dpkg-deb --contents "$1"); for f in man/man1/mark2code.1.gz man/man1/code2mark.1.gz \
    doc/brailletext/copyright doc/brailletext/changelog.gz; do
    echo "$list" | grep -q "/usr/share/$f\$" || { echo "missing: $f"; exit 1; }; done' sh "$deb"

echo "== The Windows archive"
unzip -Z1 "$zip" | tee "$out/zip-contents.txt"
top=$(basename "$zip" .zip)
check "the archive unpacks into one folder, $top" sh -c '! grep -v -q "^$2/" "$1"' sh "$out/zip-contents.txt" "$top"
check "the archive holds the programs, the read-me, the licence, the sample, the manuals" sh -c '
  for f in mark2code.exe code2mark.exe mark2code-drop.exe code2mark-drop.exe README.txt \
    LICENSE.txt sample/book.txt sample/warnings.txt manuals/mark2code.html manuals/code2mark.html \
    manuals/mark2code.txt manuals/code2mark.txt "Convert books in the browser.html"; do
    grep -qx "$2/$f" "$1" || { echo "missing: $f"; exit 1; }; done' sh "$out/zip-contents.txt" "$top"
check "the archive has no share/man" sh -c '! grep -q "share/man" "$1"' sh "$out/zip-contents.txt"
unpacked=$out/unpacked
rm -rf "$unpacked"
unzip -q "$zip" -d "$unpacked"
crlf_only() {  # FILE...: every line ends in CR LF
  local file
  for file in "$@"; do
    [ "$(grep -c -v $'\r$' "$file")" = 0 ] || { echo "a line without CR LF in $file"; return 1; }
  done
}
# A word broken at a line end by a hyphen that the manual's source does not
# hold (a break at the hyphen of "well-formed" is no hyphenation).
inserted_hyphens() {  # TEXT SOURCE
  local word source
  source=$(sed 's/\\-/-/g' "$2")
  awk '{ sub(/\r$/, "") }
       broken != "" { n = split($0, w, " "); if (n > 0) print broken w[1]; broken = "" }
       /[A-Za-z]-$/ { n = split($0, w, " "); broken = w[n] }' "$1" |
  while read -r word; do
    grep -q -F -- "${word%%[^A-Za-z-]*}" <<< "$source" || echo "$word"
  done
}
plain_text() {  # FILE...: no backspace overstrike, nothing but ASCII, no inserted hyphenation
  local file page words
  for file in "$@"; do
    ! LC_ALL=C grep -n -P '[\x08\x80-\xff]' "$file" || { echo "overstrike or non-ASCII in $file"; return 1; }
    page=$root/man/$(basename "$file" .txt).1
    if [ -f "$page" ]; then
      words=$(inserted_hyphens "$file" "$page")
      [ -z "$words" ] || { echo "hyphenated in $file: $words"; return 1; }
    fi
  done
}
shipped=$unpacked/$top
check "README.txt, LICENSE.txt and the text manuals have CR LF line ends" \
  crlf_only "$shipped/README.txt" "$shipped/LICENSE.txt" "$shipped"/manuals/*.txt
check "the text manuals are plain: no overstrike, no hyphenation, ASCII only" \
  plain_text "$shipped"/manuals/*.txt "$shipped/README.txt"
check "the HTML manuals are whole pages with their diagnostics" sh -c '
  for page in mark2code code2mark; do
    grep -q "<title>$(echo $page | tr a-z A-Z)(1)</title>" "$1/$page.html" &&
    grep -q "id=\"DIAGNOSTICS\"" "$1/$page.html" || { echo "not a whole page: $page.html"; exit 1; }
  done' sh "$shipped/manuals"

echo "== The installer, under Wine"
# The stand-in converter that writes a warning comes from the Windows build
# of the tests (scripts/test_windows.sh); the bytes to compare with, from the
# release's Linux build.
windows=$root/build/windows
cmake -S . -B "$windows" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" > /dev/null
cmake --build "$windows" --target warning_stand_in > /dev/null
installer_status=0
REFERENCE_MARK2CODE=$linux/mark2code/mark2code \
REFERENCE_CODE2MARK=$linux/code2mark/code2mark \
WARNING_STAND_IN=$windows/windows/warning_stand_in.exe \
  scripts/test_installer.sh "$installer" "$release/source/samples" "$windows/installer-test" ||
  installer_status=1

echo "== The page file, in headless Chromium"
page_status=0
REFERENCE_MARK2CODE=$linux/mark2code/mark2code \
REFERENCE_CODE2MARK=$linux/code2mark/code2mark \
  node scripts/check_page_file.cjs "$page" "$release/source/samples/book.txt" || page_status=1

echo "== The Debian package installed"
package=$(dpkg-deb --field "$deb" Package)
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
  echo "$package is installed already; not touching it"
  exit 1
fi
scratch=$(mktemp -d)
trap '$sudo dpkg -r "$package" > /dev/null; rm -rf "$scratch" "$checks_log"' EXIT
$sudo dpkg -i "$deb" > /dev/null
printf '<h1>Title\nbody\n' > "$scratch/in.txt"
cd "$scratch"
check "mark2code runs from PATH" sh -c 'command -v mark2code && mark2code in.txt out.bru && test -s out.bru'
check "code2mark runs from PATH" sh -c 'command -v code2mark && code2mark out.bru back.txt && test -s back.txt'
check "the listing" sh -c 'mark2code ? | grep -q "^128  <null>"'
check "man mark2code shows the page" sh -c 'MANWIDTH=200 MANPAGER=cat man mark2code 2>&1 | grep -q "mark2code - convert markup text"'
check "man code2mark shows the page" sh -c 'MANWIDTH=200 MANPAGER=cat man code2mark 2>&1 | grep -q "code2mark - convert coded text"'
cd "$root"
checks_summary "package checks" && [ "$installer_status" = 0 ] && [ "$page_status" = 0 ]
