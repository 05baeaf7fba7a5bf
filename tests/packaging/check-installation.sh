#!/bin/bash
# The README's route without a package: once scripts/run.sh has built the
# program (its target alone), `cmake --install` into a prefix must put the
# program, its menu entry, icons, metainfo and both manual pages in place.
# The build's compressed manual pages are removed first, as a tree that
# run.sh alone built never had them, and the program's target is built
# again as run.sh builds it.
#
# Usage: check-installation.sh BUILD_DIR WORK_DIR APPLICATION_ID
# CMAKE names the cmake of the build (else the one on the PATH).
set -euo pipefail

construction=$1
travail=$2
id=$3
cmake=${CMAKE:-cmake}

echecs=0
echec() {
    echo "ÉCHEC : $*"
    echecs=$((echecs + 1))
}

rm -f "$construction/data/gestion-entreprise.1.gz" "$construction/data/fr/gestion-entreprise.1.gz" \
    "$construction/data/changelog.gz"
"$cmake" --build "$construction" --target gestion-entreprise
rm -rf "$travail"
mkdir -p "$travail"
prefixe=$travail/prefixe
if ! "$cmake" --install "$construction" --prefix "$prefixe" >"$travail/install.log" 2>&1; then
    cat "$travail/install.log"
    echo "ÉCHEC : cmake --install a échoué après la construction du seul programme"
    exit 1
fi

[ -x "$prefixe/bin/gestion-entreprise" ] || echec "pas de bin/gestion-entreprise exécutable"
for fichier in "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$id.svg" "share/icons/hicolor/16x16/apps/$id.svg" \
    "share/icons/hicolor/24x24/apps/$id.svg"; do
    [ -s "$prefixe/$fichier" ] || echec "pas de $fichier"
done
# Each manual page whole, as man reads it under the prefix's share/man.
for page in share/man/man1/gestion-entreprise.1.gz share/man/fr/man1/gestion-entreprise.1.gz; do
    if ! gzip -t "$prefixe/$page" 2>/dev/null; then
        echec "pas de $page lisible"
    elif ! gzip -dc "$prefixe/$page" | grep -q '^\.TH GESTION-ENTREPRISE 1'; then
        echec "$page n'est pas la page de manuel du programme"
    fi
done

if [ "$echecs" -ne 0 ]; then
    echo "$echecs échec(s)"
    exit 1
fi
echo "installé sans paquet dans $prefixe, pages de manuel comprises"
