#!/bin/bash
# Builds the Windows edition and runs its whole suite under Wine: Qt for
# Windows (scripts/qt-windows.sh, cached outside the tree), GMP for Windows
# (scripts/gmp-windows.sh, likewise), then the program and every test with
# the `windows` preset, and CTest with Wine as the emulator, on a virtual X
# display for the tests that show a real window. Debian 13's mingw-w64, Qt
# tools and Wine do it: on Debian 13 on the machine itself, on Debian 12 in
# a Debian 13 root of its own (scripts/racines.sh) that this script enters,
# with this tree mounted read-only and build/windows/ as the root's build
# folder.
#   scripts/test-windows.sh             all of it
#   scripts/test-windows.sh --captures  the window under Wine at 100 and
#       200 %, into docs/capture-fenetre-windows.png and ...-200.png
#   scripts/test-windows.sh COMMANDE    builds the same, then runs a command
#       line of its own in the tree where the Windows edition builds (the
#       root on Debian 12), with GE_QT_WINDOWS and GE_GMP_WINDOWS naming the
#       libraries' folders and GE_CONSTRUCTION_WINDOWS the build's
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

if [ "$GE_DEBIAN" -lt 13 ]; then
    source scripts/racines.sh
    ge_installer "${GE_PAQUETS_RACINES[@]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "Une racine Debian se construit et s'utilise en root : relancez avec sudo"
        exit 1
    fi
    mapfile -t paquets < <(GE_DEBIAN=13 bash -c 'source scripts/deps.sh &&
        printf "%s\n" "${GE_PAQUETS_WINDOWS[@]}"' | sort -u)
    archive=$(ge_racine windows trixie "${paquets[@]}")
    # The caches of what is built for Windows, seen at the same place inside.
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/gestion-entreprise
    liens=()
    for dossier in sources qt-windows gmp-windows benchmark-windows; do
        mkdir -p "$cache/$dossier"
        liens+=(--lier "$cache/$dossier" "/root/.cache/gestion-entreprise/$dossier")
    done
    # The read-only tree must already hold the folder the build one is bound on.
    mkdir -p build/windows
    liens+=(--lier-ro "$PWD" /projet --lier "$PWD/build/windows" /projet/build)
    # Wine reads the processors' layout there, which Google Benchmark asks
    # Windows for.
    liens+=(--lier-ro /sys/devices/system/cpu /sys/devices/system/cpu)
    # The sources are fetched with the network, once; everything else runs
    # without it.
    ge_dans_racine "$archive" --reseau "${liens[@]}" -- \
        "scripts/qt-windows.sh --source && scripts/gmp-windows.sh --telecharger \
        && scripts/benchmark-windows.sh --telecharger >/dev/null"
    commande=./scripts/test-windows.sh
    if [ $# -gt 0 ]; then
        commande+=$(printf ' %q' "$@")
    fi
    if [ "${1:-}" = --captures ]; then
        # The tree is read-only inside: the pictures come out through the
        # build folder.
        rm -rf --one-file-system build/windows/captures
        commande="GE_DOSSIER_CAPTURES=build/captures $commande"
    fi
    echo "== Windows (racine Debian 13) : $commande"
    ge_dans_racine "$archive" "${liens[@]}" -- "$commande"
    if [ "${1:-}" = --captures ]; then
        cp build/windows/captures/*.png docs/
        ls docs/capture-fenetre-windows*.png
    fi
    exit 0
fi

ge_installer "${GE_PAQUETS_WINDOWS[@]}"
ge_locale fr_FR.UTF-8
debut=$(date +%s)
qt=$(scripts/qt-windows.sh)
gmp=$(scripts/gmp-windows.sh | tail -n 1)
echo "Qt pour Windows : $qt"
echo "GMP pour Windows : $gmp"
jobs=${GE_TACHES:-$(nproc)}

configurer() {
    # Warnings as errors, as on Linux.
    cmake --preset windows -DGE_PREFIXES_WINDOWS="$qt;$gmp" -DGE_DOSSIERS_DLL_WINDOWS="$qt/bin"
}

# The window as a user fills it, saved as it is drawn on the windows
# platform under Windows 11, whose style Qt gives its users there: French
# regional settings, a 96 dpi screen, then 200 % (Wine's own DPI setting
# scales its fonts but gives Qt no pixel ratio: Qt's scale factor does).
captures() {
    local sortie=${GE_DOSSIER_CAPTURES:-docs}
    configurer >/dev/null
    nice cmake --build --preset windows --parallel "$jobs" --target capture_fenetre
    mkdir -p "$sortie"
    sortie=$(cd "$sortie" && pwd)
    # shellcheck disable=SC2016
    LANG=fr_FR.UTF-8 xvfb-run -a -s "-screen 0 1920x1200x24 -dpi 96" bash -euc '
        lanceur=build/windows/lancer-wine.sh capture=build/windows/tests/ui/capture_fenetre.exe
        "$lanceur" --preparer
        # Windows 11, whose look Qt gives its users.
        "$lanceur" winecfg /v win11
        "$lanceur" "$capture" "Z:$1/capture-fenetre-windows.png"
        QT_SCALE_FACTOR=2 "$lanceur" "$capture" "Z:$1/capture-fenetre-windows-200.png"
    ' bash "$sortie"
    ls "$sortie"/capture-fenetre-windows*.png
}

if [ "${1:-}" = --captures ]; then
    captures
    exit
fi

configurer
nice cmake --build --preset windows --parallel "$jobs"
if [ $# -gt 0 ]; then
    export GE_QT_WINDOWS=$qt GE_GMP_WINDOWS=$gmp GE_CONSTRUCTION_WINDOWS=$PWD/build/windows
    bash -c "$*"
    exit
fi
# The tests that show a real window do it on the windows platform of a
# virtual X display, one for the whole run; the others draw offscreen.
xvfb-run -a -s "-screen 0 1920x1200x24 -dpi 96" \
    ctest --preset windows --parallel "$jobs"
echo "Étape Windows : $(($(date +%s) - debut)) s"
