# Sourced by test.sh and by the fresh-machine test (tests/fresh). The tests run in folders of a
# scratch folder's own instead of the user's home, runtime and temporary folders, so what the
# home holds (or lacks, on a new machine) changes nothing and nothing is written into it.

# The folders, made under SCRATCH; the runtime folder is the user's alone, as the XDG rules want.
gv_scratch_make() {
    local s="$1"
    mkdir -p "$s/home" "$s/tmp" "$s/data" "$s/config" "$s/state" "$s/cache"
    mkdir -p -m 0700 "$s/runtime"
    chmod 0700 "$s/runtime"
}

# Runs a command with SCRATCH's folders in the place of the user's. The tests that do not test the
# audio device get SDL's dummy driver from their own ctest properties.
gv_scratch_run() {
    local s="$1"
    shift
    # No shader disk cache: in an empty cache folder Mesa starts a writer thread whose TLS block
    # GCC 12's leak checker misreads at exit ("Tracer caught signal 11" in the GL tests).
    HOME="$s/home" XDG_RUNTIME_DIR="$s/runtime" XDG_CONFIG_HOME="$s/config" XDG_STATE_HOME="$s/state" \
        XDG_CACHE_HOME="$s/cache" XDG_DATA_HOME="$s/data" TMPDIR="$s/tmp" MESA_SHADER_CACHE_DISABLE=true "$@"
}

# Prints the first few files left in SCRATCH's folders (nothing when the tests left none). The GL
# driver's shader cache is the one thing a run may leave there: its own, removed with the folder.
gv_scratch_left() {
    local s="$1"
    find "$s/home" "$s/tmp" "$s/data" "$s/config" "$s/state" "$s/cache" "$s/runtime" -mindepth 1 -maxdepth 2 \
        ! -path "$s/cache/mesa_shader_cache" ! -path "$s/cache/mesa_shader_cache/*" | head -n 5
}
