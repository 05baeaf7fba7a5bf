#!/bin/bash
# The manual pages, English and French, must name every message the window
# can show (each status message its handlers set, and the error box's text)
# and be free of groff warnings.
#
# Usage: check-manuel.sh SOURCE_DIR
set -euo pipefail

source=$1
if ! command -v man >/dev/null 2>&1; then
    echo "man introuvable : installez man-db (listé dans scripts/deps.sh) ; test sauté"
    exit 77
fi

mapfile -t messages < <(grep -o 'SetSimpleText("[^"]*")' "$source/ui/UFichePrincipale.cpp" |
    sed 's/^SetSimpleText("\(.*\)")$/\1/' | sort -u)
messages+=("Opération en virgule flottante incorrecte.")
if [ "${#messages[@]}" -lt 2 ]; then
    echo "ÉCHEC : aucun message trouvé dans ui/UFichePrincipale.cpp"
    exit 1
fi

echecs=0
for page in data/gestion-entreprise.1 data/fr/gestion-entreprise.1; do
    avertissements=$(LC_ALL=C.UTF-8 MANWIDTH=1000 man --warnings -E UTF-8 -l -Tutf8 \
        "$source/$page" 2>&1 >/dev/null || true)
    if [ -n "$avertissements" ]; then
        echo "ÉCHEC : $page : $avertissements"
        echecs=$((echecs + 1))
    fi
    # One paragraph a line, without the page's hyphenation and adjustment.
    texte=$(LC_ALL=C.UTF-8 MANWIDTH=1000 MAN_KEEP_FORMATTING=0 man -E UTF-8 -l \
        --nh --nj "$source/$page" 2>/dev/null | sed 's/\x08.//g' | tr -s ' ')
    for message in "${messages[@]}"; do
        if ! grep -qF "$message" <<<"$texte"; then
            echo "ÉCHEC : $page ne cite pas « $message »"
            echecs=$((echecs + 1))
        fi
    done
done
if [ "$echecs" -ne 0 ]; then
    exit 1
fi
echo "${#messages[@]} messages cités par les deux pages de manuel"
