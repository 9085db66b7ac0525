#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages: the source package from a clean copy of the tree, then the binary
# package from that source package (dpkg-buildpackage, debian/), then lintian on both.
#   ./package.sh               ->  build/package/gulliver_<version>_<arch>.deb, gulliver_<version>.dsc
#   ./package.sh --out DIR         the packages (and their build, in DIR/build) in DIR instead
#   GV_JOBS=N ./package.sh         at most N build jobs at once (default: every core)
# Install it with:  sudo apt-get install ./build/package/gulliver_*.deb
set -euo pipefail
cd "$(dirname "$0")"
source="$(pwd -P)"

out=build/package
while (($# > 0)); do
    case "$1" in
        -h | --help) sed -n '3,8p' "$0" | cut -c3-; exit 0 ;;
        --out)
            [[ $# -ge 2 && -n "$2" ]] || { echo "package.sh: --out needs a folder" >&2; exit 2; }
            out="$2"
            shift
            ;;
        *) echo "package.sh: unknown flag '$1'" >&2; exit 2 ;;
    esac
    shift
done

source scripts/deps.sh
jobs="$(gv_jobs)"
gv_install_deps
gv_install_deps scripts/packages-package.txt --no-install-recommends

# The changelog's version is the package's; the project's must be the same.
version="$(dpkg-parsechangelog -l debian/changelog -S Version)"
project="$(sed -n 's/^project(gulliver VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt)"
[[ "$version" == "$project" ]] ||
    { echo "package.sh: debian/changelog is at $version, CMakeLists.txt's project at ${project:-no version}" >&2; exit 1; }

mkdir -p "$out"
out="$(cd "$out" && pwd -P)"
rm -rf "$out/src" "$out/build" "$out"/gulliver_"$version"* "$out"/gulliver-dbgsym_"$version"*
mkdir -p "$out/src/gulliver-$version" "$out/build"

# The clean tree: in a git checkout the files git tracks or would track (no build folder, nothing
# ignored); elsewhere every file but the build folders. An output folder inside the tree stays out.
inside=""
if [[ "$out" == "$source"/* ]]; then inside="${out#"$source"/}"; fi
if [[ "$(git rev-parse --show-toplevel 2>/dev/null)" == "$source" ]]; then
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do
            if [[ -e "$f" && ( -z "$inside" || "$f" != "$inside"/* ) ]]; then printf '%s\0' "$f"; fi
        done |
        tar --null -T - -cf - | tar -xf - -C "$out/src/gulliver-$version"
else
    tar --exclude=./build --exclude='./build-*' ${inside:+--exclude="./$inside"} -cf - . |
        tar -xf - -C "$out/src/gulliver-$version"
fi

log="$out/build/build.log"
echo "== source package (log: $log)"
(cd "$out/src" && dpkg-source -b "gulliver-$version") >"$log" 2>&1 || { tail -n 30 "$log" >&2; exit 1; }
mv "$out/src/gulliver_$version".* "$out/"
rm -rf "$out/src"

echo "== binary package, built from the source package"
dpkg-source -x "$out/gulliver_$version.dsc" "$out/build/gulliver-$version" >>"$log" 2>&1 || { tail -n 30 "$log" >&2; exit 1; }
(cd "$out/build/gulliver-$version" && dpkg-buildpackage -b -us -uc -j"$jobs") >>"$log" 2>&1 ||
    { tail -n 40 "$log" >&2; exit 1; }
mv "$out/build"/*.deb "$out/build"/*.buildinfo "$out/build"/*.changes "$out/"

echo "== lintian"
status=0
# lintian leaves its cache of the programs' ELF data in TMPDIR: a folder of its own, removed after.
mkdir -p "$out/build/tmp"
TMPDIR="$out/build/tmp" lintian --fail-on error,warning --pedantic --display-info --tag-display-limit 0 \
    "$out/gulliver_$version.dsc" "$out"/gulliver_"$version"_*.deb >"$out/build/lintian.txt" 2>&1 || status=$?
rm -rf "$out/build/tmp"
grep -v '^running with root privileges' "$out/build/lintian.txt" || true
((status == 0)) || { echo "package.sh: lintian reports errors or warnings (above)" >&2; exit 1; }

deb="$(echo "$out"/gulliver_"$version"_*.deb)"
echo "$deb"
echo "$out/gulliver_$version.dsc"
dpkg-deb -f "$deb" Package Version Depends Recommends
