# shellcheck shell=bash
# The lists are read by the scripts that source this file (SC2034), and
# ge_depuis_debian's words are split into them on purpose (SC2207).
# shellcheck disable=SC2034,SC2207
# Sourced by the other scripts: makes sure the Debian packages the project
# needs are installed. As root it installs what is missing with apt-get; as a
# normal user it prints the exact command to run and stops.
#
# Debian 12 (bookworm) and 13 (trixie) name a few packages differently; the
# lists below follow the release read from /etc/os-release, or the one
# GE_DEBIAN names (12 or 13), which lets CI list another release's packages.

ge_version_debian() {
    local VERSION_ID="" VERSION_CODENAME=""
    # shellcheck disable=SC1091
    [ -r /etc/os-release ] && . /etc/os-release
    case "${VERSION_ID:-$VERSION_CODENAME}" in
    12 | bookworm) echo 12 ;;
    13 | trixie) echo 13 ;;
    *)
        # Testing and unstable carry trixie's names, and so do newer releases
        # as far as we know them.
        echo "Version de Debian non reconnue (${VERSION_ID:-${VERSION_CODENAME:-inconnue}}) : noms de paquets de Debian 13" >&2
        echo 13
        ;;
    esac
}
GE_DEBIAN=${GE_DEBIAN:-$(ge_version_debian)}
case "$GE_DEBIAN" in
12 | 13) ;;
*)
    echo "GE_DEBIAN=$GE_DEBIAN : seules les versions 12 et 13 de Debian sont prises en charge" >&2
    exit 2
    ;;
esac

# ge_depuis_debian N PAQUET...: the packages, on Debian N and later only.
ge_depuis_debian() {
    if [ "$GE_DEBIAN" -ge "$1" ]; then
        shift
        echo "$@"
    fi
}

# Packages to build and run the program.
GE_PAQUETS_PROGRAMME=(
    cmake ninja-build g++ pkg-config
    libicu-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # An X selection's size asked before a paste fetches it.
    libxcb1-dev
    qt6-translations-l10n
    # Draws the icon's usual sizes from its SVG at the build, and any other
    # size when the program asks for one: Debian 13 packages Qt's SVG
    # plugins apart from the library.
    libqt6svg6
    $(ge_depuis_debian 13 qt6-svg-plugins)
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
    # The manual pages read as man shows them, and checked for groff warnings.
    man-db
    # The package test's check of Debian's hardening flags.
    lintian
    # CPack's Debian generator reads the binary with file before dpkg-shlibdeps.
    file
    # A paste from another X client, under a virtual X server, and a drag
    # from one driven with the server's test extension.
    xvfb libxcb-xtest0-dev
    # The boxes' text scan, built for several x86-64 processors, run as
    # each of them.
    qemu-user
)

# Packages the test command's gates need on Debian 12, the release whose
# tools decide: the shell, Python and CMake linters, and Python's formatter.
GE_PAQUETS_VERIFICATIONS=(
    shellcheck flake8 black cmake-format
)

# Packages the Wayland tests need on top (run by scripts/test.sh): a headless
# Wayland compositor and its screenshot client, and Qt's Wayland plugin.
GE_PAQUETS_WAYLAND=(
    weston qt6-wayland
)

# Packages scripts/screenshot.sh needs on top: a virtual X display.
GE_PAQUETS_CAPTURE=(
    xvfb xauth
)

# Packages scripts/accessibilite.sh needs on top of those: the accessibility
# bus, a client that reads it, the screen reader, the keys sent to it, and
# pgrep, with which the check waits for any other Orca to end.
GE_PAQUETS_ACCESSIBILITE=(
    at-spi2-core dbus-daemon python3-dbus python3-gi
    orca x11-xkb-utils xdotool procps
)

# Packages scripts/bench.sh needs on top of the program's: Google Benchmark,
# a virtual X server for the start-up on a real display, and the locale data
# for the French locale the figures are taken under.
GE_PAQUETS_BENCH=(
    libbenchmark-dev
    xvfb
    # Start-up on a headless Wayland compositor too.
    weston qt6-wayland
    locales
)

# Packages scripts/test-aarch64.sh needs on top of the tests': the aarch64
# cross compiler, qemu-user to run what it builds, and the arm64 builds of the
# libraries, which Debian's multiarch installs beside the machine's own (the
# host's Qt packages bring moc, uic and rcc).
GE_PAQUETS_AARCH64=(
    g++-aarch64-linux-gnu qemu-user
    libicu-dev:arm64 qt6-base-dev:arm64 libgl-dev:arm64 libqt6svg6:arm64 libxcb1-dev:arm64
    libxcb-xtest0-dev:arm64
    $(ge_depuis_debian 13 qt6-svg-plugins:arm64)
    libgtest-dev:arm64 libgmp-dev:arm64
    # The window as a Wayland client, where qemu-user lets the tests start
    # the compositor's screenshot client.
    $(ge_depuis_debian 13 qt6-wayland:arm64)
)

# Packages scripts/bench-aarch64.sh needs on top of those: Google Benchmark
# for arm64.
GE_PAQUETS_BENCH_AARCH64=(
    libbenchmark-dev:arm64
)

# Packages scripts/test-s390x.sh needs on top of the tests': the s390x cross
# compiler, whose own C and C++ libraries it links against, and qemu-user.
# The s390x ICU, GMP and GoogleTest are unpacked into a private root instead
# (multiarch cannot install libc6:s390x beside the host's C library).
GE_PAQUETS_S390X=(
    g++-s390x-linux-gnu qemu-user
)

# The s390x packages scripts/test-s390x.sh fetches with apt-get download and
# unpacks into its private root (not installed).
GE_PAQUETS_RACINE_S390X=(
    "libicu$([ "$GE_DEBIAN" -ge 13 ] && echo 76 || echo 72)" libicu-dev
    libgmp10 libgmpxx4ldbl libgmp-dev
    libgtest-dev
)

# Packages the Windows edition needs, under Debian 13's names: on Debian 13
# on the machine itself, on Debian 12 in a Debian 13 root of their own that
# scripts/test-windows.sh enters. The mingw-w64 cross compiler (posix
# threads), the host's Qt whose moc, rcc and uic the cross-built Qt and the
# program use, apt's source fetcher and dpkg-source for Debian's qt6-base
# and gmp sources, Wine with its fonts to run what is built, Xvfb for the
# tests that need a real window, the host's SVG reader that draws the icon
# ahead of time, Qt's French texts, and NSIS with the icon tools for the
# installer.
GE_PAQUETS_WINDOWS=(
    cmake ninja-build g++ pkg-config file
    g++-mingw-w64-x86-64-posix
    qt6-base-dev qt6-base-dev-tools libgl-dev libqt6svg6 qt6-svg-plugins
    dpkg-dev xz-utils
    libgtest-dev m4
    # GMP's build scripts made again from Debian's patched source, as
    # Debian's own build does (scripts/gmp-windows.sh).
    autoconf automake libtool
    wine wine64 fonts-wine
    xvfb xauth x11-utils
    fonts-dejavu-core locales
    qt6-translations-l10n
    nsis icoutils zip
    # The installer's test takes a picture of the installed program's window.
    imagemagick
    # The release's Google Benchmark, whose source the benchmarks are built
    # for Windows from (scripts/benchmark-windows.sh).
    libbenchmark-dev
)

# Packages scripts/test-debian13.sh and scripts/test-installation.sh need on
# the machine itself to make and enter Debian roots of either release.
GE_PAQUETS_RACINES=(
    mmdebstrap debian-archive-keyring util-linux
)

# Lets dpkg install packages of another architecture (name:arch) beside the
# machine's own; the next apt-get update fetches that architecture's lists.
ge_ajouter_architecture() {
    if dpkg --print-foreign-architectures | grep -qx "$1"; then
        return 0
    fi
    if [ "$(id -u)" -eq 0 ]; then
        echo "Ajout de l'architecture $1 (multiarch)"
        dpkg --add-architecture "$1"
    else
        echo "Architecture $1 absente. Ajoutez-la puis relancez :"
        echo "  sudo dpkg --add-architecture $1"
        exit 1
    fi
}

# Makes sure a locale such as fr_FR.UTF-8 is generated (package locales):
# as root it enables it in /etc/locale.gen and runs locale-gen.
ge_locale() {
    local nom=$1
    local forme
    # locale -a writes the codeset as utf8.
    forme=${nom%UTF-8}
    if [ "$forme" != "$nom" ]; then
        forme+=utf8
    fi
    if locale -a 2>/dev/null | grep -qx "$forme"; then
        return 0
    fi
    if [ "$(id -u)" -eq 0 ]; then
        echo "Génération de la locale $nom"
        if grep -q "^# *$nom UTF-8" /etc/locale.gen; then
            sed -i "s/^# *\($nom UTF-8\)/\1/" /etc/locale.gen
        elif ! grep -q "^$nom UTF-8" /etc/locale.gen; then
            echo "$nom UTF-8" >>/etc/locale.gen
        fi
        locale-gen >/dev/null
    else
        echo "Locale $nom absente. Générez-la puis relancez :"
        printf '  sudo sed -i %s /etc/locale.gen && sudo locale-gen\n' "'s/^# *\\($nom UTF-8\\)/\\1/'"
        exit 1
    fi
}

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
        # Waits for another apt or dpkg run on the same machine to finish.
        apt-get update -q -o DPkg::Lock::Timeout=600
        # shellcheck disable=SC2086
        apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=600 $manquants
    else
        echo "Paquets manquants. Installez-les puis relancez :"
        echo "  sudo apt-get install -y $manquants"
        exit 1
    fi
}
