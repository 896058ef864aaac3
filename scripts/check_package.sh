#!/usr/bin/env bash
# Makes the Linux package (.deb) and the Windows archive (.zip), installs the
# .deb with dpkg, checks that both programs run from PATH and that
# "man mark2code" and "man code2mark" show their pages, then removes the
# package again. Needs root (dpkg -i); leaves the packages in build/package.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install_deps.sh cmake g++ ninja-build libgtest-dev dpkg-dev man-db groff-base \
  g++-mingw-w64-x86-64
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

jobs=$(nproc)
out=$root/build/package
mkdir -p "$out"

cmake -S . -B build/package/linux -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAILLETEXT_TESTS=OFF > /dev/null
cmake --build build/package/linux -j "$jobs"
(cd build/package/linux && cpack -G DEB -B "$out" > /dev/null)
cmake -S . -B build/package/windows -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAILLETEXT_TESTS=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" > /dev/null
cmake --build build/package/windows -j "$jobs"
(cd build/package/windows && cpack -G ZIP -B "$out" > /dev/null)

deb=$(ls "$out"/*.deb)
zip=$(ls "$out"/*.zip)
echo "Made $deb and $zip"
dpkg-deb --info "$deb" | sed -n '/Package:/,/Description:/p'
python3 -m zipfile -l "$zip"
for member in bin/mark2code.exe bin/code2mark.exe share/man/man1/mark2code.1 share/man/man1/code2mark.1; do
  python3 -m zipfile -l "$zip" | grep -q "/$member " || { echo "missing in the zip: $member"; exit 1; }
done

package=$(dpkg-deb --field "$deb" Package)
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
  echo "$package is installed already; not touching it"
  exit 1
fi
trap '$sudo dpkg -r "$package" > /dev/null' EXIT
$sudo dpkg -i "$deb" > /dev/null

check() {
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; exit 1; fi
}
scratch=$(mktemp -d)
printf '<h1>Title\nbody\n' > "$scratch/in.txt"
cd "$scratch"
check "mark2code runs from PATH" sh -c 'command -v mark2code && mark2code in.txt out.bru && test -s out.bru'
check "code2mark runs from PATH" sh -c 'command -v code2mark && code2mark out.bru back.txt && test -s back.txt'
check "the listing" sh -c 'mark2code ? | grep -q "^128  <null>"'
check "man mark2code shows the page" sh -c 'MANWIDTH=200 MANPAGER=cat man mark2code 2>&1 | grep -q "mark2code - convert markup text"'
check "man code2mark shows the page" sh -c 'MANWIDTH=200 MANPAGER=cat man code2mark 2>&1 | grep -q "code2mark - convert coded text"'
cd "$root"
rm -rf "$scratch"
echo "The package installs and works; removing it again."
