#!/usr/bin/env bash
# Makes a release in dist/: everything a user downloads, built in Release
# from the last commit alone (its source archive, unpacked into a folder of
# its own under build/release), with the version of the CMake project in
# every name:
#   brailletext-V-windows-x86_64.exe   the Windows installer
#   brailletext-V-windows-x86_64.zip   the Windows folder, for a computer
#                                      where you may not install programs
#   brailletext_V_amd64.deb            the Debian and Ubuntu package
#   brailletext-V-web.html             the web page as one file
#   brailletext-V-source.tar.gz        the source (git archive)
#   brailletext-V-release-notes.txt    what changed, and which file is for whom
#   SHA256SUMS                         the checksums of the files above
# The release note takes what changed from the changelog's top entry
# (packaging/debian/changelog.in), which must be of the same version.
# scripts/check_package.sh checks what this makes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install_deps.sh cmake g++ ninja-build git dpkg-dev mandoc nsis g++-mingw-w64-x86-64

jobs=$(nproc)
dist=$root/dist
work=$root/build/release
source=$work/source
commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release.sh: the working tree has changes that are not committed; the release is made from the last commit, $commit" >&2
fi
rm -rf "$dist" "$work"
mkdir -p "$dist" "$source"
git archive "$commit" | tar -x -C "$source"

# The version: the CMake project's, as the configured build has it.
cmake -S "$source" -B "$work/linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAILLETEXT_TESTS=OFF > /dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$work/linux/CMakeCache.txt")
changelog_version=$(sed -n '1s/^brailletext (\([^)]*\)).*/\1/p' "$source/packaging/debian/changelog.in")
if [ "$changelog_version" != "$version" ]; then
  echo "release.sh: the changelog's top entry is of version $changelog_version, the project of version $version: add an entry to packaging/debian/changelog.in" >&2
  exit 1
fi
echo "== brailletext $version from $commit"

echo "== The web page"
# The page's npm packages, installed in this checkout (where the release's
# check uses them too) and copied.
scripts/install_web_packages.sh
cp -a web/node_modules "$source/web/"
(cd "$source" && scripts/build_web.sh)
page=$dist/brailletext-$version-web.html
node "$source/scripts/page_file.mjs" "$source/build/web" "$page"

echo "== The Debian package"
# With Debian's hardening flags, as a Debian build gives them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$source" -B "$work/linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAILLETEXT_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" > /dev/null
cmake --build "$work/linux" -j "$jobs"
(cd "$work/linux" && cpack -G DEB -B "$work/packages" > /dev/null)

echo "== The Windows installer and archive"
cmake -S "$source" -B "$work/windows" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAILLETEXT_TESTS=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake" -DBRAILLETEXT_WEB_PAGE="$page" > /dev/null
cmake --build "$work/windows" -j "$jobs"
(cd "$work/windows" && cpack -G "ZIP;NSIS" -B "$work/packages" > /dev/null)
mv "$work/packages/brailletext_${version}_amd64.deb" "$work/packages/brailletext-$version-windows-x86_64.exe" \
  "$work/packages/brailletext-$version-windows-x86_64.zip" "$dist/"

echo "== The source"
git archive --format=tar.gz --prefix="brailletext-$version/" -o "$dist/brailletext-$version-source.tar.gz" "$commit"

echo "== The release note"
{
  echo "brailletext $version: mark2code and code2mark"
  echo
  echo "Two converters for braille transcription work: mark2code turns markup text"
  echo "into coded text for braille translation software, code2mark turns coded text"
  echo "back into markup text."
  echo
  echo "What changed:"
  echo
  # The top entry's lines, between its heading and its signature.
  sed -n '2,/^ -- /{/^ -- /d;p}' "$source/packaging/debian/changelog.in" | sed '/^$/d'
  echo
  echo "Which file is for you:"
  echo
  echo "  brailletext-$version-windows-x86_64.exe"
  echo "      Windows 10 or later, 64-bit: the installer. Run it and click through."
  echo "  brailletext-$version-windows-x86_64.zip"
  echo "      Windows, on a computer where you may not install programs: unpack the"
  echo "      whole folder somewhere of your own and keep its files together."
  echo "  brailletext-$version-web.html"
  echo "      Any computer with a current web browser: save the file and double-click"
  echo "      it. It converts in the browser, with nothing sent anywhere."
  echo "  brailletext_${version}_amd64.deb"
  echo "      Debian 12, Ubuntu 22.04 or later: sudo apt install ./brailletext_${version}_amd64.deb"
  echo "  brailletext-$version-source.tar.gz"
  echo "      The source, to build the programs yourself (see its README.md)."
  echo
  echo "SHA256SUMS holds the checksum of each file (sha256sum -c SHA256SUMS)."
  echo
  echo "Made from commit $commit."
} > "$dist/brailletext-$version-release-notes.txt"

(cd "$dist" && sha256sum -- * > SHA256SUMS)
echo "== dist/"
ls -l "$dist"
