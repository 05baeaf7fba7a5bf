#!/bin/bash
# Builds Google Benchmark for 64-bit Windows from Debian's own benchmark
# source package (the version of the release's libbenchmark-dev), with Debian's
# mingw-w64 compiler, so that the benchmarks run under Wine with the harness
# they use on Linux. The result is kept outside the tree, in
#   ~/.cache/gestion-entreprise/benchmark-windows/<version>-<key>/
# (GE_CACHE sets the folder above benchmark-windows), keyed by the source
# version, the compiler and this script, and made again when one changes.
# Prints the prefix's path on its last line.
#   scripts/benchmark-windows.sh               fetches the source if it is
#                                              not cached yet, builds if needed
#   scripts/benchmark-windows.sh --telecharger only fetches the source, for a
#                                              build that runs later offline
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sources-debian.sh

cache=${GE_CACHE:-${XDG_CACHE_HOME:-${HOME:-/var/cache}/.cache}/gestion-entreprise}/benchmark-windows
cxx=x86_64-w64-mingw32-g++-posix
mkdir -p "$cache"
exec 9>"$cache/verrou"
flock 9

# The same Google Benchmark as the release's own, which the Linux benchmarks use.
version=$(ge_version_source_installee libbenchmark-dev 2>/dev/null || true)
if [ -z "$version" ]; then
    echo "libbenchmark-dev n'est pas installé (scripts/deps.sh, GE_PAQUETS_WINDOWS)" >&2
    exit 1
fi
if [ "${1:-}" = --telecharger ]; then
    ge_source_debian benchmark "$version"
    exit 0
fi
cle=$({
    echo "$version"
    "$cxx" --version | head -1
    cat "$0"
} | sha256sum | cut -c1-12)
prefixe="$cache/${version//:/_}-$cle"
if [ -s "$prefixe/.complet" ]; then
    echo "$prefixe"
    exit 0
fi

echo "Construction de Google Benchmark $version pour Windows" >&2
debut=$(date +%s)
travail=$(mktemp -d "$cache/construction.XXXXXX")
ge_deballer_source_debian benchmark "$version" "$travail/source"
# Its build checks whether regular expressions and the steady clock work by
# running a test program, which a cross build cannot: mingw has both. The
# version is given as Debian's build gives it, its source having no git tags.
cmake -S "$travail/source" -B "$travail/construction" -G Ninja \
    -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=x86_64 \
    -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_FIND_ROOT_PATH=/usr/x86_64-w64-mingw32 -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefixe" \
    -DGIT_VERSION="${version%%-*}" -DBUILD_SHARED_LIBS=OFF \
    -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_WERROR=OFF \
    -DBENCHMARK_INSTALL_DOCS=OFF -DBENCHMARK_USE_BUNDLED_GTEST=OFF \
    -DHAVE_STD_REGEX=ON -DHAVE_STEADY_CLOCK=ON >&2
cmake --build "$travail/construction" -j"${GE_TACHES:-$(nproc)}" >&2
cmake --install "$travail/construction" >&2
date -u +%FT%TZ >"$prefixe/.complet"
rm -rf --one-file-system "$travail"
# Builds of older versions or keys.
find "$cache" -mindepth 1 -maxdepth 1 -type d ! -name 'construction.*' ! -path "$prefixe" \
    -exec rm -rf --one-file-system {} +
echo "Google Benchmark pour Windows construit en $(($(date +%s) - debut)) s : $prefixe" >&2
echo "$prefixe"
