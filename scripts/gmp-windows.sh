#!/bin/bash
# Builds GMP and its C++ classes for 64-bit Windows from Debian's own gmp
# source package, with Debian's mingw-w64 compilers, so that the tests of the
# Windows build hold the number rules to the same exact reference as on
# Linux. The result is kept outside the tree, in
#   ~/.cache/gestion-entreprise/gmp-windows/<version>-<key>/
# (GE_CACHE sets the folder above gmp-windows), keyed by the source version,
# the compiler and the build's options, and made again when one of them
# changes; older builds are left for the worktrees that may still use them.
# Prints the prefix's path on its last line.
#   scripts/gmp-windows.sh               fetches the source if it is not
#                                        cached yet, builds if needed
#   scripts/gmp-windows.sh --telecharger only fetches the source, for a build
#                                        that runs later without network
# GE_TACHES=<n> sets the build jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/racines.sh

cache=${GE_CACHE:-${XDG_CACHE_HOME:-${HOME:-/var/cache}/.cache}/gestion-entreprise}/gmp-windows
cxx=x86_64-w64-mingw32-g++-posix
mkdir -p "$cache"
exec 9>"$cache/verrou"
flock 9

# The release's own sources, through a list of this script's own: the
# machine's apt configuration, which may have no deb-src line, is left alone.
# apt_source apt-get|apt-cache ARGUMENTS...
apt_source() {
    local outil=$1 VERSION_CODENAME=""
    shift
    # shellcheck disable=SC1091
    . /etc/os-release
    local etat="$cache/apt-$VERSION_CODENAME"
    mkdir -p "$etat/lists/partial" "$etat/archives/partial"
    printf 'deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] %s %s main\n' \
        "$(ge_miroir)" "$VERSION_CODENAME" >"$etat/sources.list"
    "$outil" -q -o Dir::Etc::SourceList="$etat/sources.list" -o Dir::Etc::SourceParts=/nonexistent \
        -o Dir::State::Lists="$etat/lists" -o Dir::Cache::Archives="$etat/archives" \
        -o Dir::State::Status=/var/lib/dpkg/status -o Debug::NoLocking=1 \
        -o APT::Sandbox::User=root "$@"
}

# The source of the same GMP as the release's libgmp-dev, unpacked once.
version_codename() {
    local VERSION_CODENAME=""
    # shellcheck disable=SC1091
    . /etc/os-release
    echo "$VERSION_CODENAME"
}
sources="$cache/sources-$(version_codename)"
if [ ! -s "$sources/version" ]; then
    echo "Source de gmp depuis Debian" >&2
    apt_source apt-get update >&2
    version=$(apt_source apt-cache showsrc gmp | sed -n 's/^Version: //p' | sort -V | tail -1)
    [ -n "$version" ] || {
        echo "Aucune source de gmp dans la liste de Debian" >&2
        exit 1
    }
    temporaire=$(mktemp -d "$cache/sources.XXXXXX")
    trap 'rm -rf --one-file-system "$temporaire"' EXIT
    (cd "$temporaire" && apt_source apt-get source "gmp=$version" >&2)
    # The unpacked tree, with Debian's patches applied by dpkg-source; its
    # build scripts made again from them, as Debian's own build does.
    arbre=$(find "$temporaire" -mindepth 1 -maxdepth 1 -type d -name 'gmp-*' | head -1)
    [ -n "$arbre" ] || {
        echo "La source de gmp n'a pas été dépaquetée" >&2
        exit 1
    }
    (cd "$arbre" && autoreconf --force --install >&2)
    if [ -d "$sources" ]; then
        rm -rf --one-file-system "$sources"
    fi
    mv "$arbre" "$sources"
    echo "$version" >"$sources/version"
    rm -rf --one-file-system "$temporaire"
    trap - EXIT
fi
if [ "${1:-}" = --telecharger ]; then
    echo "$sources"
    exit 0
fi

version=$(cat "$sources/version")
# Static libraries: the test programs carry them, no DLL to find.
options=(--host=x86_64-w64-mingw32 --enable-cxx --enable-static --disable-shared
    CC=x86_64-w64-mingw32-gcc-posix CXX="$cxx")
cle=$({
    echo "$version"
    "$cxx" --version | head -1
    printf '%s\n' "${options[@]}"
} | sha256sum | cut -c1-12)
prefixe="$cache/${version//:/_}-$cle"
if [ -s "$prefixe/lib/pkgconfig/gmpxx.pc" ]; then
    echo "$prefixe"
    exit 0
fi

echo "Construction de GMP $version pour Windows" >&2
debut=$(date +%s)
construction=$(mktemp -d "$cache/construction.XXXXXX")
trap 'rm -rf --one-file-system "$construction"' EXIT
(
    cd "$construction"
    "$sources/configure" "${options[@]}" --build="$(gcc -dumpmachine)" --prefix="$prefixe" >&2
    make -j"${GE_TACHES:-$(nproc)}" >&2
    make install >&2
) || {
    rm -rf --one-file-system "$prefixe"
    exit 1
}
echo "GMP pour Windows construit en $(($(date +%s) - debut)) s : $prefixe" >&2
echo "$prefixe"
