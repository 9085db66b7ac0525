# Sourced by run.sh, test.sh and package.sh. Installs the packages of a list that are missing
# (scripts/packages.txt unless named); needs no input, uses sudo when not root.
#   gv_install_deps [LIST [APT-GET FLAG...]]

gv_install_deps() {
    local list="${1:-$(dirname "${BASH_SOURCE[0]}")/packages.txt}"
    shift || true
    local wanted=() missing=() p
    while read -r p; do
        [[ -z "$p" || "$p" == \#* ]] || wanted+=("$p")
    done <"$list"
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    ((${#missing[@]} == 0)) && return 0

    local sudo=()
    if [[ "$(id -u)" != 0 ]]; then
        command -v sudo >/dev/null || { echo "Missing packages (${missing[*]}) and no sudo to install them" >&2; return 1; }
        sudo=(sudo -n)
    fi
    echo "Installing: ${missing[*]}" >&2
    # The package lists are read anew once a run (a fresh machine has none).
    if [[ -z "${gv_apt_updated:-}" ]]; then
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q </dev/null
        gv_apt_updated=1
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$@" "${missing[@]}" </dev/null
}

# SDL's offscreen driver can do GL without a display (its dummy driver cannot).
gv_headless_video() {
    if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
        export SDL_VIDEODRIVER=offscreen
    fi
}

# The build's parallel jobs: GV_JOBS when set (a whole number from 1), else every core.
gv_jobs() {
    local j="${GV_JOBS:-}"
    if [[ -z "$j" ]]; then
        nproc
    elif [[ "$j" =~ ^[1-9][0-9]*$ ]]; then
        echo "$j"
    else
        echo "GV_JOBS must be a whole number of 1 or more, not '$j'" >&2
        return 1
    fi
}
