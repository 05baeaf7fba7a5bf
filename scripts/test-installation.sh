#!/bin/bash
# Installs each release's package into a fresh root of that release, as a
# user's apt would, with the libraries it depends on from the package
# registry; starts the program from it, and removes it.
#   scripts/test-installation.sh DEB...   each package, into a root of the
#       release its version names (1.0.0~deb12: Debian 12, ~deb13: 13)
# The roots hold apt and nothing else; scripts/racines.sh keeps them in its
# cache, and the downloaded libraries beside them.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/racines.sh
ge_installer "${GE_PAQUETS_RACINES[@]}"
if [ "$#" -eq 0 ]; then
    echo "usage : $0 PAQUET.deb..." >&2
    exit 2
fi

# What runs in the root: the package and what it depends on, the program
# started (still running after five seconds: it reached its event loop) with
# the icon engine it draws its icon with in place, then nothing left of it.
# shellcheck disable=SC2016
verification='set -e
export DEBIAN_FRONTEND=noninteractive
apt-get update -q -o Acquire::Retries=5 >/dev/null
apt-get install -y -q --no-install-recommends -o Acquire::Retries=5 /paquets/"$PAQUET" >/dev/null
echo "Installé : $(dpkg-query -W -f="\${Package} \${Version}" gestion-entreprise)"
ls /usr/lib/*/qt6/plugins/iconengines/libqsvgicon.so >/dev/null || {
    echo "Le moteur d'\''icônes SVG de Qt n'\''a pas été installé avec le paquet"; exit 1; }
set +e
QT_QPA_PLATFORM=offscreen timeout 5 gestion-entreprise >/tmp/demarrage.log 2>&1
code=$?
set -e
if [ "$code" -ne 124 ]; then
    cat /tmp/demarrage.log
    echo "Le programme installé s'\''est arrêté (code $code) au lieu de tourner"; exit 1
fi
echo "Démarré depuis le paquet"
apt-get purge -y -q gestion-entreprise >/dev/null
if dpkg-query -W gestion-entreprise >/dev/null 2>&1 || [ -e /usr/bin/gestion-entreprise ] ||
    [ -e /usr/share/applications/fr.talbrec.GestionEntreprise.desktop ]; then
    echo "Le paquet n'\''a pas été entièrement retiré"; exit 1
fi
echo "Retiré"'

echecs=0
for paquet in "$@"; do
    if [ ! -f "$paquet" ]; then
        echo "Paquet introuvable : $paquet" >&2
        exit 2
    fi
    version=$(dpkg-deb -f "$paquet" Version)
    case "$version" in
    *~deb12) suite=bookworm ;;
    *~deb13) suite=trixie ;;
    *)
        echo "$paquet : la version $version ne dit pas pour quelle Debian il est fait (~deb12, ~deb13)" >&2
        exit 2
        ;;
    esac
    echo "== $(basename "$paquet") dans une racine $suite neuve"
    archive=$(ge_racine nue "$suite")
    archives="$GE_CACHE_RACINES/archives-$suite"
    mkdir -p "$archives"
    dossier=$(cd "$(dirname "$paquet")" && pwd)
    if ge_dans_racine "$archive" --reseau --lier-ro "$dossier" /paquets \
        --lier "$archives" /var/cache/apt/archives \
        -- "PAQUET=$(printf %q "$(basename "$paquet")") bash -c $(printf %q "$verification")"; then
        echo "$(basename "$paquet") : installé, démarré et retiré"
    else
        echo "$(basename "$paquet") : ÉCHEC"
        echecs=$((echecs + 1))
    fi
done
[ "$echecs" -eq 0 ]
