#!/bin/bash
# Refreshes the README's pictures of the window: the window is started on a
# virtual X display, filled through its widgets with a few subsidiaries and
# employees, and saved as it is drawn there.
#   scripts/screenshot.sh                  docs/capture-fenetre.png (light, 100 %)
#   scripts/screenshot.sh --sombre         docs/capture-fenetre-sombre.png (dark palette)
#   scripts/screenshot.sh --echelle 200    docs/capture-fenetre-200.png (125, 150, 200...)
#   scripts/screenshot.sh --refus          docs/capture-refus.png (the boxes a refusal marks)
#   scripts/screenshot.sh --icone          docs/icone-sur-fonds.png (the icon on light and dark panels)
#   scripts/screenshot.sh --tout           the six pictures the documents show
# --sombre, --refus and --echelle go together (docs/capture-refus-sombre-200.png).
set -euo pipefail
cd "$(dirname "$0")/.."

sombre=0
refus=0
echelle=100
tout=0
icone=0
while [ $# -gt 0 ]; do
    case "$1" in
    --sombre) sombre=1 ;;
    --refus) refus=1 ;;
    --echelle)
        echelle=${2:-}
        shift
        ;;
    --tout) tout=1 ;;
    --icone) icone=1 ;;
    *)
        echo "usage : $0 [--sombre] [--refus] [--echelle POURCENTAGE] | --icone | --tout" >&2
        exit 2
        ;;
    esac
    shift
done
if ! [[ "$echelle" =~ ^[0-9]+$ ]] || [ "$echelle" -lt 100 ] || [ "$echelle" -gt 400 ]; then
    echo "--echelle prend un pourcentage de 100 à 400, par exemple 125, 150 ou 200" >&2
    exit 2
fi

source scripts/deps.sh
ge_installer "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_TESTS[@]}" "${GE_PAQUETS_CAPTURE[@]}"

cmake --preset default >/dev/null
cmake --build --preset default --target capture_fenetre
mkdir -p docs

# One picture: French settings, so that figures show with a comma; a 96 dpi
# screen, the window's design resolution, scaled by Qt's scale factor.
capturer() {
    local sombre=$1 echelle=$2 refus=${3:-0}
    local nom=docs/capture-fenetre options=()
    if [ "$refus" = 1 ]; then
        nom=docs/capture-refus
        options+=(--refus)
    fi
    if [ "$sombre" = 1 ]; then
        nom+=-sombre
        options+=(--sombre)
    fi
    [ "$echelle" != 100 ] && nom+=-$echelle
    nom+=.png
    LC_ALL=fr_FR.UTF-8 QT_QPA_PLATFORM=xcb \
        QT_SCALE_FACTOR=$(awk -v p="$echelle" 'BEGIN { print p / 100 }') \
        xvfb-run -a -s "-screen 0 3200x2000x24 -dpi 96" \
        ./build/default/tests/ui/capture_fenetre "${options[@]}" "$nom"
    echo "$nom"
}

# The icon at its sizes in device pixels, over light and dark panels.
capturer_icone() {
    QT_QPA_PLATFORM=offscreen ./build/default/tests/ui/capture_fenetre --icone docs/icone-sur-fonds.png
    echo docs/icone-sur-fonds.png
}

if [ "$tout" = 1 ]; then
    capturer 0 100
    capturer 1 100
    capturer 0 200
    capturer 0 100 1
    capturer 1 100 1
    capturer_icone
elif [ "$icone" = 1 ]; then
    capturer_icone
else
    capturer "$sombre" "$echelle" "$refus"
fi
