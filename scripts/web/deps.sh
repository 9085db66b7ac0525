# Sourced by web.sh. Installs the web toolchain (scripts/web/packages.txt) and builds the C
# libraries the game links, for wasm32, from Debian's source packages at the versions the native
# build links. Each library is cached under $GV_WEB_CACHE (default: the user's cache folder), keyed
# by its Debian version and the emscripten version, so later builds and CI runs reuse it.

gv_web_cache_dir() {
    echo "${GV_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gulliver-web}"
}

gv_web_install_packages() {
    gv_install_deps "$(dirname "${BASH_SOURCE[0]}")/packages.txt"  # scripts/deps.sh's installer
}

gv_web_root() {
    if [[ "$(id -u)" == 0 ]]; then
        env DEBIAN_FRONTEND=noninteractive "$@"
    else
        command -v sudo >/dev/null || { echo "web.sh: needs root or sudo for: $*" >&2; return 1; }
        sudo -n env DEBIAN_FRONTEND=noninteractive "$@"
    fi
}

# apt-get source needs deb-src entries: the machine's own deb entries (same addresses, suites and
# keys) with the type changed, so no mirror is written into the project.
gv_web_source_lists() {
    local out=/etc/apt/sources.list.d/gulliver-web-src.sources
    if apt-get indextargets 2>/dev/null | grep -q '^Identifier: Sources'; then return 0; fi
    local tmp
    tmp="$(mktemp)"
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$f" && "$f" != "$out" ]] || continue
        grep -q 'debian' "$f" || continue
        sed -e 's/^Types:.*/Types: deb-src/' "$f" >>"$tmp"
        echo >>"$tmp"
    done
    if [[ -f /etc/apt/sources.list ]]; then
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$tmp.list" || true
        [[ -s "$tmp.list" ]] && gv_web_root install -m 644 "$tmp.list" /etc/apt/sources.list.d/gulliver-web-src.list
        rm -f "$tmp.list"
    fi
    [[ -s "$tmp" ]] && gv_web_root install -m 644 "$tmp" "$out"
    rm -f "$tmp"
    gv_web_root apt-get update -q </dev/null
}

# The Debian version of the native library a source package builds, e.g. 2.26.5+dfsg-1.
gv_web_native_version() {
    dpkg-query -W -f='${Version}' "$1"
}

# Unpacks Debian's source of PACKAGE at VERSION into DIR (with Debian's patches applied).
gv_web_fetch_source() {
    local pkg="$1" version="$2" dir="$3"
    mkdir -p "$dir"
    (cd "$dir" && apt-get source -q "$pkg=$version" >/dev/null)
}

gv_web_emscripten_version() {
    dpkg-query -W -f='${Version}' emscripten
}

# Emscripten 3.1.6 as Debian packs it: its optimising link runs node tools that need acorn from
# Debian's node modules.
gv_web_env() {
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    export EMCC_SKIP_SANITY_CHECK=1
}

# Builds one library into $prefix unless the stamp of the same source and toolchain is there.
# Arguments: NAME SOURCE-PACKAGE NATIVE-DEV-PACKAGE BUILD-FUNCTION.
gv_web_lib() {
    local name="$1" src="$2" dev="$3" fn="$4"
    local cache version em stamp prefix work
    cache="$(gv_web_cache_dir)"
    version="$(gv_web_native_version "$dev")"
    em="$(gv_web_emscripten_version)"
    prefix="$cache/prefix"
    stamp="$prefix/stamps/$name"
    # The recipe's own text is part of the key: a changed build function builds the library again.
    local key
    key="$version emscripten $em recipe $(declare -f "$fn" | md5sum | cut -c1-12)"
    if [[ -f "$stamp" && "$(cat "$stamp")" == "$key" ]]; then return 0; fi
    echo "== web: building $name $version for wasm32 (cached in $cache)"
    work="$cache/src/$name"
    rm -rf "$work"
    gv_web_fetch_source "$src" "$version" "$work"
    local tree
    tree="$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n1)"
    (cd "$tree" && "$fn" "$prefix" >"$work/build.log" 2>&1) || {
        echo "web.sh: building $name failed; the log is $work/build.log:" >&2
        tail -n 30 "$work/build.log" >&2
        return 1
    }
    mkdir -p "$prefix/stamps"
    echo "$key" >"$stamp"
    rm -rf "$work"
}

gv_web_cmake_lib() {
    local prefix="$1"
    shift
    emcmake cmake -S . -B build-wasm -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
    cmake --build build-wasm -j"${GV_WEB_JOBS:-2}"
    cmake --install build-wasm
}

# A static wasm build has no dlopen: SDL takes the EGL functions emscripten links in directly
# (the way it does with a static ANGLE).
gv_web_build_sdl2() {
    gv_web_cmake_lib "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
        -DCMAKE_C_FLAGS="-DSDL_VIDEO_STATIC_ANGLE=1"
}

# On the zlib built here (its own copy of zlib would clash with it at the link).
gv_web_build_freetype() {
    gv_web_cmake_lib "$1" -DFT_DISABLE_ZLIB=OFF -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$1/lib/libz.a" \
        -DZLIB_INCLUDE_DIR="$1/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

gv_web_build_sdl2_ttf() {
    gv_web_cmake_lib "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
        -DSDL2TTF_INSTALL=ON -DSDL2TTF_BUILD_SHARED_LIBS=OFF
}

# Single-precision, as Debian's libbullet-dev links by default.
gv_web_build_bullet() {
    gv_web_cmake_lib "$1" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
        -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DINSTALL_LIBS=ON \
        -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
}

# The source tree has no amalgamation: configure makes sqlite3.c with tclsh. The browser's build
# has one thread and loads no extensions.
gv_web_build_sqlite() {
    local prefix="$1"
    ./configure --disable-threadsafe >/dev/null
    make sqlite3.c
    emcc -O2 -DNDEBUG -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o
    mkdir -p "$prefix/lib" "$prefix/include"
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
    cp sqlite3.h sqlite3ext.h "$prefix/include/"
}

# The levels' share codes are deflated: zlib's in-memory parts (no gz* files) compiled as they
# are, one static library.
gv_web_build_zlib() {
    local prefix="$1" objs=() c
    mkdir -p "$prefix/lib" "$prefix/include"
    for c in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
        emcc -O2 -DNDEBUG -c "$c.c" -o "$c.o" || return 1
        objs+=("$c.o")
    done
    emar rcs "$prefix/lib/libz.a" "${objs[@]}" || return 1
    cp zlib.h zconf.h "$prefix/include/"
}

gv_web_build_libs() {
    gv_web_env
    # Six libraries: zlib first (FreeType links it), then four side by side; SDL2_ttf needs SDL2
    # and FreeType.
    local pids=() rc=0
    gv_web_lib zlib zlib zlib1g-dev gv_web_build_zlib || return 1
    gv_web_lib sdl2 libsdl2 libsdl2-dev gv_web_build_sdl2 & pids+=($!)
    gv_web_lib freetype freetype libfreetype-dev gv_web_build_freetype & pids+=($!)
    gv_web_lib bullet bullet libbullet-dev gv_web_build_bullet & pids+=($!)
    gv_web_lib sqlite sqlite3 libsqlite3-dev gv_web_build_sqlite & pids+=($!)
    local p
    for p in "${pids[@]}"; do wait "$p" || rc=1; done
    ((rc == 0)) || return 1
    gv_web_lib sdl2_ttf libsdl2-ttf libsdl2-ttf-dev gv_web_build_sdl2_ttf
}
