#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game as a player gets it: installed into a prefix, run from a folder of its own; the packages.
#   installed.sh setup   BUILD PREFIX             cmake --install into a fresh PREFIX
#   installed.sh runs    PREFIX SOURCE VERSION INSTALLED_ASSETS
#                                                 the installed programs play, from elsewhere
#   installed.sh files   PREFIX APP_ID VERSION SOURCE
#                                                 the desktop files, icons and manual pages
#   installed.sh package SOURCE PREFIX VERSION    package.sh's packages: lintian, the hardening, the
#                                                 files (those of the install in PREFIX), the libraries
# Everything else is written in a temporary folder that is removed again.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# expect_in TEXT WHAT...: each WHAT occurs in TEXT.
expect_in() {
    local text="$1" w
    shift
    for w in "$@"; do
        [[ "$text" == *"$w"* ]] || fail "\"$w\" is missing from: ${text:0:400}"
    done
}
# The version line: the project's version, and the commit when the source is a git checkout.
check_version() {
    local line="$1" program="$2" version="$3" source="$4"
    [[ "$line" =~ ^$program\ ${version//./\\.}(\ \(commit\ ([0-9a-f]{7})\))?$ ]] || fail "$program --version said \"$line\""
    if [[ "$(git -C "$source" rev-parse --show-toplevel 2>/dev/null)" == "$(cd "$source" && pwd -P)" ]]; then
        local commit="${BASH_REMATCH[2]}"
        [[ -n "$commit" ]] || fail "$program --version names no commit, but was built from a checkout"
        git -C "$source" cat-file -e "$commit^{commit}" 2>/dev/null || fail "$program --version names $commit, no commit of $source"
    fi
}

setup() {
    local build="$1" prefix="$2"
    rm -rf "$prefix"
    cmake --install "$build" --prefix "$prefix" >/dev/null
}

runs() {
    local prefix="$1" source="$2" version="$3" installed="$4" out code
    local run="$work/run"
    mkdir "$run"
    cd "$run"
    export HOME="$run/home" XDG_DATA_HOME="$run/data" XDG_CACHE_HOME="$run/cache" XDG_CONFIG_HOME="$run/config"
    export XDG_STATE_HOME="$run/state"
    export SDL_VIDEODRIVER=offscreen
    mkdir -p "$HOME"
    local before
    before="$(cd "$prefix" && find . | sort)"

    check_version "$("$prefix/bin/gulliver" --version)" gulliver "$version" "$source"
    check_version "$("$prefix/bin/gulliver-sim" --version)" gulliver-sim "$version" "$source"

    # The simulator finds the installed assets beside itself and wins level 1 with its solution.
    out="$("$prefix/bin/gulliver-sim" --level 1 --solution)" || fail "gulliver-sim --level 1 --solution failed"
    expect_in "$out" '"level":1' '"result":"win"'
    # An address nobody answers at is a failed fetch, and the run goes on with the built-in pacing.
    out="$(GV_LOG_LEVEL=warn "$prefix/bin/gulliver-sim" --level 1 --remote-config http://127.0.0.1:9/config.json 2>&1)" ||
        fail "gulliver-sim with an unanswered remote configuration failed: $out"
    expect_in "$out" "Remote configuration not fetched (http://127.0.0.1:9/config.json"

    # The game draws its first frames into a picture, and keeps its data in the XDG data folder.
    # Without GL (exit 1: no window) this part skips where GL is not required, as the GL tests do.
    code=0
    "$prefix/bin/gulliver" --mute --frames 3 --screenshot "$run/shot.png" || code=$?
    if ((code == 1)) && [[ "${GV_REQUIRE_GL:-$GV_GL_REQUIRED_BY_DEFAULT}" == 0 ]]; then
        echo "no OpenGL context: the installed game's screenshot is not checked" >&2
        touch "$run/shot.png"
    else
        ((code == 0)) || fail "gulliver --screenshot exited $code"
        python3 "$here/png_check.py" "$run/shot.png" 540 960 --colours 50 || fail "the screenshot shows no frame"
    fi
    # Every shipped language's catalogue is installed where the installed game finds it.
    local mo lang_code
    for mo in "$source"/po/*.po; do
        lang_code="$(basename "$mo" .po)"
        [[ -f "$prefix/share/locale/$lang_code/LC_MESSAGES/gulliver.mo" ]] || fail "no $lang_code catalogue in share/locale"
        if ((code == 0)); then
            out="$(GV_LOG_LEVEL=warn "$prefix/bin/gulliver" --mute --frames 1 --lang "$lang_code" 2>&1)" ||
                fail "gulliver --lang $lang_code failed: $out"
            [[ "$out" != *"the game is in English"* ]] || fail "the installed game has no $lang_code: $out"
        fi
    done
    # The menu entry's second action, as the desktop starts it, opens the level editor.
    local action
    action="$(sed -n '/^\[Desktop Action edit\]$/,/^\[/s/^Exec=//p' "$prefix"/share/applications/*.desktop)"
    [[ "$action" == "gulliver "* ]] || fail "the entry's editor action runs \"$action\""
    if ((code == 0)); then
        # shellcheck disable=SC2086  # the entry's Exec line, split as the desktop splits it
        "$prefix/bin/"$action --mute --frames 3 --screenshot "$work/editor.png" || fail "the editor action ($action) failed"
        python3 "$here/png_check.py" "$work/editor.png" 540 960 --colours 50 || fail "the editor action shows no frame"
    fi
    [[ -f "$XDG_DATA_HOME/gulliver/prefs.sqlite" ]] || fail "no progress record in \$XDG_DATA_HOME/gulliver"
    # The log file for bug reports, headed by the version, with the GL renderer near the top.
    local log="$XDG_STATE_HOME/gulliver/gulliver.log"
    [[ -f "$log" ]] || fail "no log file $log"
    [[ "$(head -n 1 "$log")" == "gulliver $version"* ]] || fail "the log does not begin with the version: $(head -n 1 "$log")"
    if ((code == 0)); then
        head -n 5 "$log" | grep -q "\] Window .* GL " || fail "no GL renderer at the top of the log: $(head -n 5 "$log")"
    fi
    [[ "$before" == "$(cd "$prefix" && find . | sort)" ]] || fail "the game wrote into its install: $(cd "$prefix" && find . | sort | diff <(echo "$before") - || true)"
    local here_now
    here_now="$(find . -mindepth 1 -maxdepth 1 | sort | tr '\n' ' ')"
    [[ "$here_now" == "./cache ./data ./home ./shot.png ./state " || "$here_now" == "./data ./home ./shot.png ./state " ]] ||
        fail "the game wrote into the folder it was started from: $here_now"

    # A lone copy of a program, with no assets beside it: one message naming each place, exit 3
    # (unless this machine has the game installed where the build installs it).
    if [[ -e "$installed" ]]; then
        echo "$installed exists: a lone copy of the simulator would find it; that part is not checked" >&2
    else
        mkdir -p "$work/lone/bin"
        cp "$prefix/bin/gulliver-sim" "$work/lone/bin/"
        code=0
        out="$("$work/lone/bin/gulliver-sim" --level 1 2>&1)" || code=$?
        ((code == 3)) || fail "without assets gulliver-sim exited $code, not 3: $out"
        expect_in "$out" "$work/lone/bin/assets" "$work/lone/share/gulliver/assets" "$installed" "--assets DIR"
        [[ "$(grep -c . <<<"$out")" == 1 ]] || fail "more than one line without assets: $out"
    fi
}

files() {
    local prefix="$1" id="$2" version="$3" source="$4" size
    local desktop="$prefix/share/applications/$id.desktop" metainfo="$prefix/share/metainfo/$id.metainfo.xml"
    desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
    # --no-net: the addresses are placeholders until the project has a home (README, Installing).
    appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli validate --pedantic refuses $metainfo"
    local entry
    entry="$(cat "$desktop")"
    # The window's class is the entry's name, so docks show the entry's icon for the window.
    expect_in "$entry" $'\nExec=gulliver %f\n' $'\nMimeType=application/x-gulliver-level;\n' $'\nIcon='"$id"$'\n' \
        $'\nStartupWMClass='"$id"$'\n' $'\nCategories=Game;ArcadeGame;\n' $'\nComment=' \
        $'\nActions=edit;\n' $'\n[Desktop Action edit]\nName=Level Editor\nExec=gulliver --scene authoring'
    [[ -x "$prefix/bin/gulliver" ]] || fail "the entry's program is not installed"
    # A level file is of the entry's type: the type's file built into a database of its own (in
    # the work folder: the install stays as installed, which another test holds it to).
    local mime="$work/mime"
    mkdir -p "$mime/packages"
    cp "$prefix/share/mime/packages/$id.xml" "$mime/packages/" || fail "no $prefix/share/mime/packages/$id.xml"
    update-mime-database "$mime" 2>/dev/null || fail "update-mime-database refuses $id.xml"
    [[ -f "$mime/application/x-gulliver-level.xml" ]] || fail "no level file type in the database built"
    # Its magic is how every level file opens (after "[" and the line's indent).
    expect_in "$(head -c 40 "$here/../../assets/levels/Level_1.json")" '{"index":1,"obstruct":'
    expect_in "$(cat "$mime/packages/$id.xml")" 'value="{&quot;index&quot;:1,&quot;obstruct&quot;:" offset="0:16"'
    expect_in "$(cat "$metainfo")" "<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
        "<release version=\"$version\"" "<content_rating type=\"oars-1.1\">" "<project_license>MIT</project_license>" \
        "<control>pointing</control>" "<control>touch</control>"
    python3 "$here/metainfo_check.py" "$metainfo" "$source" || fail "the metainfo's addresses or pictures"
    for size in 16 32 48 64 128 256 512; do
        python3 "$here/png_check.py" "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png" "$size" "$size" \
            --colours 12 --tile || fail "no icon of $size pixels"
    done
    # Each manual page renders without a warning and lists every flag its program takes.
    local program page text flag
    for program in gulliver gulliver-sim; do
        page="$prefix/share/man/man6/$program.6.gz"
        [[ -f "$page" ]] || fail "no manual page $page"
        text="$(LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -E UTF-8 -l "$page" 2>"$work/warnings")" || fail "man cannot show $page"
        [[ ! -s "$work/warnings" ]] || fail "$page: $(cat "$work/warnings")"
        expect_in "$text" "EXIT STATUS" "$version"
        local flags
        flags="$("$prefix/bin/$program" --help | grep -o -- '--[a-z-]*' | sort -u)"
        (($(wc -l <<<"$flags") >= 10)) || fail "$program --help lists few flags: $flags"
        for flag in $flags; do
            grep -qE -- "^ *(-[a-z],)?$flag( |$)" <<<"$text" || fail "$page does not list $flag"
        done
    done
}

package() {
    local source="$1" prefix="$2" version="$3" deb dsc
    local out="$work/packages"
    # At most two build jobs unless told (the CI machine's cores); the test holds as many.
    GV_JOBS="${GV_JOBS:-2}" "$source/package.sh" --out "$out" >"$work/package.log" 2>&1 ||
        { tail -n 40 "$work/package.log" >&2; fail "package.sh failed"; }
    deb="$out/gulliver_${version}_$(dpkg --print-architecture).deb"
    dsc="$out/gulliver_$version.dsc"
    [[ -f "$deb" && -f "$dsc" ]] || fail "package.sh made no $deb and $dsc: $(ls "$out")"
    # No lintian error or warning on either (package.sh stops on them too).
    mkdir "$work/tmp"  # for lintian's cache, which it leaves behind
    TMPDIR="$work/tmp" lintian --fail-on error,warning -q "$dsc" "$deb" || fail "lintian refuses the packages"

    [[ "$(dpkg-deb -f "$deb" Package)" == gulliver && "$(dpkg-deb -f "$deb" Version)" == "$version" ]] || fail "name or version"
    [[ "$(dpkg-deb -f "$deb" Section)" == games ]] || fail "section: $(dpkg-deb -f "$deb" Section)"
    # The libraries read from the programs, and what is loaded at run time; the system picks its GL
    # driver, so Mesa's is only recommended.
    local depends recommends
    depends="$(dpkg-deb -f "$deb" Depends)"
    recommends="$(dpkg-deb -f "$deb" Recommends)"
    expect_in "$depends" libsdl2-2.0-0 libsdl2-ttf-2.0-0 libbullet libsqlite3-0 libfontconfig1 libstdc++6 \
        fonts-dejavu-core libgl1 libegl1
    [[ "$depends" != *libgl1-mesa-dri* ]] || fail "the package depends on one GL driver: $depends"
    expect_in "$recommends" libgl1-mesa-dri xdg-utils

    # The package's files are the install's from the tree (the programs in games/ rather than bin/),
    # and the copyright and changelog: the source package left nothing out that the build installs.
    local listed installed
    listed="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)"
    installed="$( (cd "$prefix" && find . ! -type d | sed -e 's|^\./bin/|./games/|' -e 's|^\./|./usr/|';
        printf '%s\n' ./usr/share/doc/gulliver/changelog.gz ./usr/share/doc/gulliver/copyright) | sort)"
    [[ "$listed" == "$installed" ]] || fail "the package's files differ from the install's: $(diff <(echo "$installed") <(echo "$listed") || true)"
    # The source package: the clean tree (no build folder, no git) with the debian/ folder.
    local sources
    sources="$(tar -tf "$out/gulliver_$version.tar.xz")"
    expect_in "$sources" "gulliver-$version/LICENSE"$'\n' "gulliver-$version/debian/rules"$'\n' "gulliver-$version/CMakeLists.txt"$'\n'
    ! grep -E "^gulliver-$version/(build|\.git)(/|$)" <<<"$sources" || fail "the source package holds a build folder or git"

    dpkg-deb -x "$deb" "$work/root"
    local doc="$work/root/usr/share/doc/gulliver"
    cmp "$doc/copyright" "$source/debian/copyright" || fail "the packaged copyright is not debian/copyright"
    [[ "$(zcat "$doc/changelog.gz" | head -n 1)" == "gulliver ($version) "* ]] || fail "the changelog is not at $version"
    # The hardening dpkg-buildflags gives (PIE, stack protector, fortify, full RELRO, bind-now),
    # in both programs; this Debian's flags have no control-flow protection to look for.
    local program
    for program in gulliver gulliver-sim; do
        hardening-check --nocfprotection "$work/root/usr/games/$program" >&2 || fail "$program is not hardened"
        ! readelf -S -W "$work/root/usr/games/$program" | grep -q ' \.comment ' || fail "$program keeps a .comment section"
    done

    # The README's "sudo apt-get install ./build/package/gulliver_*.deb", simulated: apt finds every
    # library the package needs (a machine that ran the tests has them all).
    local plan
    plan="$(apt-get install --simulate -q "$deb" 2>&1)" || fail "apt-get cannot install the package: $plan"
    expect_in "$plan" "Inst gulliver "
    # Unpacked, the packaged simulator finds its assets from games/ and plays.
    local played
    played="$(cd "$work" && "$work/root/usr/games/gulliver-sim" --level 1 --solution --data-dir "$work/data")" || fail "the packaged gulliver-sim failed"
    expect_in "$played" '"result":"win"'
}

mode="${1:-}"
shift || true
work="$(cd "$(mktemp -d)" && pwd -P)"
trap 'rm -rf "$work"' EXIT
case "$mode" in
    setup | runs | files | package) "$mode" "$@" ;;
    *) fail "usage: installed.sh setup|runs|files|package ..." ;;
esac
