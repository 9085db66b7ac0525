#!/usr/bin/env bash
# Builds the Debian package: Release in build/package, for an install under /usr, then cpack.
#   ./package.sh            ->  build/package/gulliver_<version>_<arch>.deb
#   GV_JOBS=N ./package.sh      at most N build jobs at once (default: every core)
# Install it with:  sudo apt-get install ./build/package/gulliver_*.deb
set -euo pipefail
cd "$(dirname "$0")"

for arg in "$@"; do
    case "$arg" in
        -h | --help) sed -n '2,5p' "$0" | cut -c3-; exit 0 ;;
        *) echo "package.sh: unknown flag '$arg'" >&2; exit 2 ;;
    esac
done

source scripts/deps.sh
jobs="$(gv_jobs)"
gv_install_deps
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DGV_BUILD_TESTS=OFF -DGV_BUILD_BENCH=OFF >/dev/null
cmake --build build/package -j"$jobs"
rm -f build/package/gulliver_*.deb
(cd build/package && cpack >/dev/null)
deb="$(echo build/package/gulliver_*.deb)"
echo "$deb"
dpkg-deb -f "$deb" Package Version Depends
