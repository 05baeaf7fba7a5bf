#!/bin/bash
# Qt for the Windows edition, cross-built with Debian's mingw-w64 from
# Debian's own qt6-base source package: the very version of the host's Qt,
# whose moc, rcc and uic the build uses. Only what the program and its
# tests need is built (Core, Gui, Widgets, Test; the windows, offscreen and
# minimal platforms; the windows, windowsvista and windows11 styles), as
# shared libraries, and installed into a cache outside the tree, one folder
# per source version and recipe, made again when either changes.
#
# Runs where Debian 13's packages are (scripts/deps.sh, GE_PAQUETS_WINDOWS):
# on Debian 13 itself, or in the root scripts/test-windows.sh enters.
#   scripts/qt-windows.sh            builds Qt if needed, prints its folder
#   scripts/qt-windows.sh --source   only fetches the source (needs network)
# Sourced, it gives ge_qt_windows and ge_qt_windows_source.
#
# GE_CACHE_QT_WINDOWS sets the cache (default ~/.cache/gestion-entreprise/qt-windows).

GE_RACINE_PROJET_QT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/sources-debian.sh
source "$GE_RACINE_PROJET_QT/scripts/sources-debian.sh"

GE_CACHE_QT_WINDOWS=${GE_CACHE_QT_WINDOWS:-${XDG_CACHE_HOME:-${HOME:-/var/cache}/.cache}/gestion-entreprise/qt-windows}

# What the build leaves out: everything the program does not call, and the
# pieces Debian's source does not carry (the tablet library) or that would
# need a graphics driver under Wine (OpenGL, the Direct2D platform, Vulkan;
# Direct2D itself stays, as the DirectWrite font database needs it). Text comes
# from the system through DirectWrite, as in every Windows program; FreeType
# stays for the offscreen platform the tests draw on.
GE_OPTIONS_QT_WINDOWS=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DQT_GENERATE_SBOM=OFF
    -DINPUT_opengl=no -DFEATURE_direct2d1_1=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_icu=OFF -DFEATURE_openssl=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DFEATURE_sessionmanager=OFF
)

# The cross compiler as Qt's build sees it: Debian's mingw-w64 with posix
# threads, whose runtime libraries the program ships beside Qt's.
ge_chaine_qt_windows() {
    cat <<'FIN'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
FIN
}

ge_version_qt_windows() {
    ge_version_source_installee qt6-base-dev
}

# The install folder for this source version and recipe: the options, the
# cross compiler's setup, the steps that build and install, and the
# compiler's own version.
ge_dossier_qt_windows() {
    local version cle
    version=$(ge_version_qt_windows)
    cle=$({
        printf '%s\n' "${GE_OPTIONS_QT_WINDOWS[@]}"
        ge_chaine_qt_windows
        declare -f ge_construire_qt_windows
        x86_64-w64-mingw32-g++-posix --version | head -n 1
    } | sha256sum | cut -c1-16)
    echo "$GE_CACHE_QT_WINDOWS/$version-$cle"
}

ge_qt_windows_source() {
    ge_source_debian qt6-base "$(ge_version_qt_windows)" >/dev/null
}

# ge_construire_qt_windows TRAVAIL PREFIXE: unpacks, configures, builds and
# installs Qt into PREFIXE, in the scratch folder TRAVAIL; with the French
# translation of Qt's own texts from Debian's translations package (data of
# the same Qt version), where the program looks for it.
ge_construire_qt_windows() {
    local travail=$1 prefixe=$2
    ge_deballer_source_debian qt6-base "$(ge_version_qt_windows)" "$travail/source" || return 1
    ge_chaine_qt_windows >"$travail/chaine.cmake"
    cmake -G Ninja -S "$travail/source" -B "$travail/construction" \
        -DCMAKE_TOOLCHAIN_FILE="$travail/chaine.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefixe" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
        "${GE_OPTIONS_QT_WINDOWS[@]}" >"$travail/configuration.log" 2>&1 || {
        tail -n 60 "$travail/configuration.log" >&2
        return 1
    }
    nice cmake --build "$travail/construction" --parallel "${GE_TACHES:-$(nproc)}" \
        >"$travail/construction.log" 2>&1 || {
        grep -B 2 -A 20 -m 3 'FAILED\|error:' "$travail/construction.log" >&2 ||
            tail -n 60 "$travail/construction.log" >&2
        return 1
    }
    cmake --install "$travail/construction" >/dev/null || return 1
    mkdir -p "$prefixe/translations"
    cp /usr/share/qt6/translations/qtbase_fr.qm "$prefixe/translations/"
}

# Prints the folder of Qt for Windows, building it first if the cache has
# none for this version and recipe. One run builds; another one waiting on
# the lock then finds it.
ge_qt_windows() {
    local dossier
    dossier=$(ge_dossier_qt_windows) || return 1
    mkdir -p "$GE_CACHE_QT_WINDOWS"
    (
        flock 9
        if [ -e "$dossier/.complet" ]; then
            exit 0
        fi
        local debut travail
        debut=$(date +%s)
        travail=$(mktemp -d "$GE_CACHE_QT_WINDOWS/.construction.XXXXXX") || exit 1
        # A stopped build leaves nothing half made for the next run to trust.
        trap 'rm -rf --one-file-system "$travail" "$dossier.part"' EXIT
        echo "Construction de Qt $(ge_version_qt_windows) pour Windows dans $dossier" >&2
        rm -rf --one-file-system "$dossier.part"
        ge_construire_qt_windows "$travail" "$dossier.part" || exit 1
        # A folder moved into place whole is what the next run trusts.
        date -u +%FT%TZ >"$dossier.part/.complet" && mv "$dossier.part" "$dossier" || exit 1
        echo "Qt pour Windows construit en $(($(date +%s) - debut)) s sur ${GE_TACHES:-$(nproc)} tâches" >&2
    ) 9>"$GE_CACHE_QT_WINDOWS/.verrou" || return 1
    echo "$dossier"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    case "${1:-}" in
    --source) ge_qt_windows_source ;;
    "") ge_qt_windows ;;
    *)
        echo "usage : $0 [--source]" >&2
        exit 2
        ;;
    esac
fi
