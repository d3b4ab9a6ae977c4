# shellcheck shell=bash
# The Debian 12 packages that the project needs, and their installer. ./play and ./check source this file.
# shellcheck disable=SC2034

GAME_PACKAGES=(
    # Building
    g++ cmake ninja-build pkgconf
    # Libraries
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libharfbuzz-dev libfribidi-dev libicu-dev libgles-dev
    libgl1-mesa-dri
    libpng-dev libjpeg62-turbo-dev
    libbox2d-dev libfmt-dev libsqlite3-dev libcjson-dev libtinyxml2-dev zlib1g-dev
    libcurl4-openssl-dev ca-certificates
    # The Unicode data that the table of grapheme clusters is made from
    unicode-data
    # Baking the levels, the pictures and the sounds
    python3 librsvg2-bin sox libsox-fmt-base fontconfig fonts-quicksand
    # The faces that draw what Quicksand lacks: the world's scripts, and emoji
    fonts-noto-core fonts-wqy-microhei fonts-noto-color-emoji
    # The driver's servers, which stand in for the hosts
    libcpp-httplib-dev libssl-dev openssl
)

TEST_PACKAGES=(
    clang-format libgtest-dev libgmock-dev
    default-jdk-headless xvfb xdotool
)

# The names of those of the given packages that are installed, one a line, from one look at Debian's records.
installed_packages() {
    dpkg-query --show --showformat='${db:Status-Status} ${Package}\n' "$@" 2>/dev/null | sed -n 's/^installed //p' ||
        true
}

# Installs those of the given packages that are missing. Where it cannot, it says what is needed and carries on, since
# the same things may be there under other names.
install_packages() {
    if ! command -v apt-get >/dev/null; then
        echo "There is no apt here. Make sure that you have the equivalents of these Debian packages:"
        echo "$*" | fold -sw 100 | sed 's/^/    /'
        return
    fi

    local package missing=() as_root=()
    local -A installed=()
    while read -r package; do
        installed[$package]=1
    done < <(installed_packages "$@")
    for package in "$@"; do
        [[ -v installed[$package] ]] || missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0

    echo "Installing the packages that are missing: ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    # One unreachable source fails the update, but need not fail the installation.
    "${as_root[@]}" apt-get update || true
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends "${missing[@]}" ||
        echo "They could not be installed. As root, run: apt-get install ${missing[*]}" >&2
}
