#!/usr/bin/env bash
# The web pass (./web.sh --test runs it after building build/web): the wasm simulator under node
# against the native golden runs, then the game in headless Chromium driven by puppeteer-core
# (from npm, kept in the web cache; it drives /usr/bin/chromium and downloads no browser).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/web/deps.sh
cache="$(gv_web_cache_dir)"
node_dir="$cache/node"
if [[ ! -d "$node_dir/node_modules/puppeteer-core" ]]; then
    mkdir -p "$node_dir"
    # 24: the last major that runs on Debian's and NodeSource's node 20.
    (cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent puppeteer-core@24 >/dev/null)
fi

status=0
echo "== web: the simulator as wasm under node, every golden run"
python3 tests/web/sim_matches_native.py build/web/app/gulliver-sim.js "$@" || status=1

echo "== web: the game in headless Chromium"
out="$(mktemp -d)"
# The test's module resolution starts from its own folder: it is run from a copy beside node_modules.
cp tests/web/browser_test.mjs "$node_dir/browser_test.mjs"
if node "$node_dir/browser_test.mjs" build/web/site "$out"; then
    python3 tests/web/check_browser.py "$out" || status=1
else
    status=1
fi
if ((status != 0)); then
    keep=build/web/test-output
    rm -rf "$keep"
    cp -r "$out" "$keep"
    echo "web tests failed; the pictures, the store and the page's console are in $keep" >&2
fi
rm -rf "$out"
exit "$status"
