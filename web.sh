#!/usr/bin/env bash
# The game in a browser tab. Installs what the web build needs (Debian's emscripten and Chromium,
# scripts/web/packages.txt), builds the C libraries for wasm32 from Debian's source packages at
# the native versions (cached in ~/.cache/gulliver-web, or $XDG_CACHE_HOME/gulliver-web, or
# $GV_WEB_CACHE), builds the game and the simulator as WebAssembly at -O2 in build/web, and writes
# build/web/site: index.html, gulliver.js, gulliver.wasm and gulliver.data, for any static server.
#   ./web.sh                   build the site
#   ./web.sh --serve [PORT]    build, then serve it on 127.0.0.1 (default port 8080) until Ctrl+C
#   ./web.sh --test            build, then run the web tests: the wasm simulator against the native
#                              one, and the game in headless Chromium (tests/web)
#   GV_JOBS=N ./web.sh ...     at most N build jobs at once (default: every core)
set -euo pipefail
cd "$(dirname "$0")"

usage() { echo "usage: ./web.sh [--serve [PORT] | --test]"; }
mode=build
port=8080
while (($#)); do
    case "$1" in
        --serve)
            mode=serve
            if [[ $# -gt 1 && "$2" =~ ^[0-9]+$ ]]; then port="$2"; shift; fi
            ;;
        --test) mode=test ;;
        -h | --help) usage; exit 0 ;;
        *) echo "web.sh: unknown flag '$1'" >&2; usage >&2; exit 2 ;;
    esac
    shift
done
if ((port < 1 || port > 65535)); then echo "web.sh: --serve: port $port is not from 1 to 65535" >&2; exit 2; fi

source scripts/deps.sh
source scripts/web/deps.sh
jobs="$(gv_jobs)"
export GV_WEB_JOBS="$jobs"
gv_install_deps
gv_web_install_packages
gv_web_source_lists
gv_web_build_libs
gv_web_env

prefix="$(gv_web_cache_dir)/prefix"
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DGV_WEB_PREFIX="$prefix" >/dev/null
cmake --build build/web -j"$jobs" --target gulliver gulliver-sim
site=build/web/site
rm -rf "$site"
mkdir -p "$site"
cp web/index.html build/web/app/gulliver.js build/web/app/gulliver.wasm build/web/app/gulliver.data "$site/"
# The first download as a static host serves it, brotli-compressed.
total=0
for f in index.html gulliver.js gulliver.wasm gulliver.data; do
    n="$(brotli -c -q 11 "$site/$f" | wc -c)"
    total=$((total + n))
    printf '  %-14s %9d bytes, %8d brotli\n' "$f" "$(stat -c %s "$site/$f")" "$n"
done
awk -v t="$total" 'BEGIN { printf "  first download %d bytes brotli (%.2f MB)\n", t, t / 1e6 }'

case "$mode" in
    serve)
        echo "Serving the game on http://127.0.0.1:$port/ (Ctrl+C to stop)"
        exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
        ;;
    test) exec tests/web/web_tests.sh ;;
esac
