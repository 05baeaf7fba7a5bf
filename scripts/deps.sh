# Sourced by the other scripts: makes sure the Debian packages the project
# needs are installed. As root it installs what is missing with apt-get; as a
# normal user it prints the exact command to run and stops.

# Packages to build and run the program.
GE_PAQUETS_PROGRAMME=(
    cmake ninja-build g++ pkg-config
    libicu-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-translations-l10n
    fonts-dejavu-core
)

# Packages the test suite needs on top.
GE_PAQUETS_TESTS=(
    libgtest-dev
    libgmp-dev
    # The fuzz build: Debian's default clang and its runtime (libFuzzer and
    # the sanitizers), which clang itself only recommends.
    clang libclang-rt-dev
    # The test command's formatting check.
    clang-format
    desktop-file-utils appstream dpkg-dev
    # CPack's Debian generator reads the binary with file before dpkg-shlibdeps.
    file
)

# Packages scripts/screenshot.sh needs on top: a virtual X display.
GE_PAQUETS_CAPTURE=(
    xvfb xauth
)

# Packages scripts/accessibilite.sh needs on top of those: the accessibility
# bus and a client that reads it.
GE_PAQUETS_ACCESSIBILITE=(
    at-spi2-core dbus-daemon python3-dbus
)

# Packages scripts/bench.sh needs on top of the program's: Google Benchmark.
GE_PAQUETS_BENCH=(
    libbenchmark-dev
)

ge_paquets_manquants() {
    local manquants=()
    local paquet
    for paquet in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q "install ok installed"; then
            manquants+=("$paquet")
        fi
    done
    echo "${manquants[@]}"
}

ge_installer() {
    local manquants
    manquants=$(ge_paquets_manquants "$@")
    if [ -z "$manquants" ]; then
        return 0
    fi
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installation des paquets manquants : $manquants"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -q
        # shellcheck disable=SC2086
        apt-get install -y -q --no-install-recommends $manquants
    else
        echo "Paquets manquants. Installez-les puis relancez :"
        echo "  sudo apt-get install -y $manquants"
        exit 1
    fi
}
