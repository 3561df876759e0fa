# What ./run and ./test share. Sourced, with $root set to the top of the checkout.

needed_packages() {
    grep -vE '^(#|$)' "$root/scripts/packages.txt"
}

install_packages() {
    if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
        command -v clang++-19 >/dev/null && command -v cmake >/dev/null && return
        echo "This system has no apt. Install its equivalents of these Debian 12 packages:" >&2
        needed_packages >&2
        exit 1
    fi

    local installed missing sudo=()
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
    mapfile -t missing < <(needed_packages | grep -vxFf <(echo "$installed"))
    [ ${#missing[@]} -gt 0 ] || return 0

    echo "Installing ${missing[*]}" >&2
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [ -f "$root/build/$preset/build.ninja" ] || cmake -S "$root" --preset "$preset" >&2
    cmake --build "$root/build/$preset" ${1:+--target "$@"} >&2
}
