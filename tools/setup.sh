# shellcheck shell=bash
# What ./run, ./test and .ci/run share. Source it; it leaves the working directory alone.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Progress goes to the standard error stream, so that the game's own output can be piped.
say() { printf '==> %s\n' "$*" >&2; }

fail() {
    printf 'error: %s\n' "$*" >&2
    exit 1
}

missing_packages() {
    comm -23 <(sed -E 's/#.*//; s/[[:space:]]+//g; /^$/d' "$root/tools/packages.txt" | sort -u) \
        <(dpkg-query --show --showformat='${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u)
}

install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        say "This is not a Debian system: install the equivalents of tools/packages.txt yourself"
        return
    fi
    local missing apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
    mapfile -t missing < <(missing_packages)
    ((${#missing[@]})) || return 0

    if ((EUID != 0)); then
        command -v sudo >/dev/null || fail "there is no sudo; as root, run: apt-get install ${missing[*]}"
        apt=(sudo "${apt[@]}")
    fi
    say "Installing ${missing[*]}"
    # Apt must not read what was piped in for the game.
    "${apt[@]}" update </dev/null >&2 || say "Some package lists could not be refreshed; trying those at hand"
    "${apt[@]}" install --yes --no-install-recommends "${missing[@]}" </dev/null >&2
}

# Whether a preset's folder is configured, and for this checkout rather than one that was moved or copied here.
is_configured() {
    [[ -f $root/build/$1/build.ninja ]] &&
        [[ $(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$root/build/$1/CMakeCache.txt") -ef $root ]]
}

configure() {
    is_configured "$1" && return
    say "Configuring $1"
    cmake -S "$root" --preset "$1" --fresh >&2
}

# build PRESET TARGET...
build() {
    local preset=$1
    shift
    configure "$preset"
    say "Building $* ($preset)"
    cmake --build "$root/build/$preset" --target "$@" >&2
}

# run_tests PRESET [CTEST OPTION]... The long soak (label soak) runs only when asked for by `ctest -L soak`.
run_tests() {
    local preset=$1
    shift
    say "Testing ($preset)"
    ctest --test-dir "$root/build/$preset" --parallel "$(nproc)" --progress --output-on-failure --no-tests=error \
        --label-exclude '^soak$' "$@"
}
