#!/bin/bash
# Makes the Debian package of a configured build, unpacks it into a scratch
# root and checks what a desktop relies on: the program, its menu entry, its
# icon and its metainfo in the standard places, names that agree with each
# other, and Qt and ICU dependencies read off the binary. Finally the unpacked
# program must start and keep running until it is stopped.
#
# Usage: check-package.sh BUILD_DIR WORK_DIR APPLICATION_ID VERSION
# VERSION is the package's: the project's, then ~deb12 or ~deb13 for the
# Debian release it is made for.
# A cross build sets ARCHITECTURE (the package's Debian architecture, else
# this machine's) and EMULATEUR (the command that runs its programs here).
set -euo pipefail

construction=$1
travail=$2
id=$3
version=$4
version_projet=${version%%~*}

# The cpack of the CMake that configured the build, unless told otherwise.
cpack=${CPACK:-cpack}
architecture=${ARCHITECTURE:-$(dpkg --print-architecture)}
read -r -a emulateur <<<"${EMULATEUR:-}"
if ! command -v dpkg-shlibdeps >/dev/null 2>&1; then
    echo "dpkg-shlibdeps introuvable : installez dpkg-dev (listé dans scripts/deps.sh) ; test sauté"
    exit 77
fi

echecs=0
echec() {
    echo "ÉCHEC : $*"
    echecs=$((echecs + 1))
}

rm -rf "$travail"
mkdir -p "$travail"
if ! "$cpack" --config "$construction/CPackConfig.cmake" -B "$travail" >"$travail/cpack.log" 2>&1; then
    cat "$travail/cpack.log"
    echo "ÉCHEC : cpack n'a pas pu faire le paquet"
    exit 1
fi

paquets=("$travail"/*.deb)
if [ "${#paquets[@]}" -ne 1 ] || [ ! -f "${paquets[0]}" ]; then
    echo "ÉCHEC : un seul .deb attendu dans $travail, trouvé : ${paquets[*]}"
    exit 1
fi
deb=${paquets[0]}
echo "Paquet : $deb"
dpkg-deb -I "$deb"

# Control fields.
[ "$(dpkg-deb -f "$deb" Package)" = gestion-entreprise ] ||
    echec "le paquet s'appelle '$(dpkg-deb -f "$deb" Package)'"
# A package made here is for this machine's release.
if [ -z "${EMULATEUR:-}" ] && [ -r /etc/os-release ]; then
    publication=$(. /etc/os-release && echo "${VERSION_ID:-}")
    [ -z "$publication" ] || [ "${version##*~deb}" = "$publication" ] ||
        echec "la version $version du paquet n'est pas marquée pour Debian $publication"
fi
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
    echec "la version du paquet est '$(dpkg-deb -f "$deb" Version)', celle du projet $version"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$architecture" ] ||
    echec "l'architecture du paquet est '$(dpkg-deb -f "$deb" Architecture)', $architecture attendue"
depends=$(dpkg-deb -f "$deb" Depends)
# The ICU package is named after the major version the program was linked
# against (libicu72 on Debian 12, libicu76 on Debian 13).
icu=$(readelf -d "$construction/gestion-entreprise" 2>/dev/null |
    sed -n 's/.*Shared library: \[libicuuc\.so\.\([0-9]*\)\].*/libicu\1/p')
[ -n "$icu" ] || echec "le programme n'est pas lié à libicuuc (ICU)"
attendues=(libqt6widgets6 "$icu" qt6-translations-l10n libqt6svg6)
# From Debian 13 on, the SVG icon engine is a package of its own.
if [ "${version##*~deb}" -ge 13 ] 2>/dev/null; then
    attendues+=(qt6-svg-plugins)
fi
for dependance in "${attendues[@]}"; do
    # A whole package name in the comma-separated list, with or without a version.
    if ! grep -Eq "(^|[ ,|])$dependance( |,|$)" <<<"$depends"; then
        echec "Depends ne nomme pas $dependance : '$depends'"
    fi
done

# Everything under /usr, where a package belongs, and nothing under /usr/local.
while read -r chemin; do
    case "$chemin" in
    ./ | ./usr/) ;;
    ./usr/local/*) echec "installe sous /usr/local : $chemin" ;;
    ./usr/*) ;;
    *) echec "installe hors de /usr : $chemin" ;;
    esac
done < <(dpkg-deb -c "$deb" | awk '{print $6}')

racine="$travail/racine"
dpkg -x "$deb" "$racine"

programme="$racine/usr/bin/gestion-entreprise"
entree="$racine/usr/share/applications/$id.desktop"
metainfo="$racine/usr/share/metainfo/$id.metainfo.xml"
icone="$racine/usr/share/icons/hicolor/scalable/apps/$id.svg"
icones_petites=("$racine/usr/share/icons/hicolor/16x16/apps/$id.svg"
    "$racine/usr/share/icons/hicolor/24x24/apps/$id.svg")
documentation="$racine/usr/share/doc/gestion-entreprise"
manuel="$racine/usr/share/man/man1/gestion-entreprise.1.gz"

[ -x "$programme" ] || echec "pas d'exécutable usr/bin/gestion-entreprise"
for fichier in "$entree" "$metainfo" "$icone" "${icones_petites[@]}" "$manuel" "$documentation/copyright" \
    "$documentation/changelog.gz"; do
    [ -s "$fichier" ] || echec "manquant : ${fichier#"$racine"/}"
done

# The names that tie the files together: a menu entry whose command or icon
# is not installed shows a broken launcher; metainfo naming another entry is
# dropped from the software centre.
if [ -s "$entree" ]; then
    exec_cmd=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entree" | head -n1)
    icon_name=$(sed -n 's/^Icon=//p' "$entree" | head -n1)
    if [ -z "$exec_cmd" ] || [ ! -x "$racine/usr/bin/$exec_cmd" ]; then
        echec "Exec=$exec_cmd n'est pas un programme que le paquet installe dans usr/bin"
    fi
    if [ -z "$icon_name" ] || [ ! -s "$racine/usr/share/icons/hicolor/scalable/apps/$icon_name.svg" ]; then
        echec "Icon=$icon_name n'est pas une icône que le paquet installe"
    fi
    grep -qx 'Categories=.*Office;.*' "$entree" || echec "l'entrée de menu n'est pas dans Office"
fi
if [ -s "$metainfo" ]; then
    grep -q "<id>$id</id>" "$metainfo" || echec "l'identifiant des métadonnées diffère de $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        echec "les métadonnées ne lancent pas $id.desktop"
    derniere=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
    [ "$derniere" = "$version_projet" ] ||
        echec "la dernière version des métadonnées est '$derniere', celle du projet $version_projet"
fi

if [ -s "$documentation/changelog.gz" ]; then
    entete=$(gzip -dc "$documentation/changelog.gz" | head -n1)
    [[ "$entete" =~ ^"gestion-entreprise ($version) "(bookworm|trixie)"; urgency=medium"$ ]] ||
        echec "la dernière entrée du changelog est '$entete', la version du paquet $version"
fi

# The installed tree as a software centre reads it: metainfo and entry together.
if command -v appstreamcli >/dev/null 2>&1; then
    # shellcheck disable=SC2086
    appstreamcli validate-tree --no-net --strict ${APPSTREAM_OPTIONS:-} "$racine" ||
        echec "appstreamcli refuse l'arborescence installée"
else
    echo "appstreamcli introuvable : arborescence installée non validée"
fi

# A build made with Debian's hardening flags (DURCI=1) gives a package in
# which lintian finds no hardening tag, its information tags included:
# fortified functions, read-only relocations bound at start, PIE.
if [ "${DURCI:-0}" = 1 ]; then
    if command -v lintian >/dev/null 2>&1; then
        options_lintian=(--display-info --display-experimental --pedantic)
        [ "$(id -u)" -ne 0 ] || options_lintian+=(--allow-root)
        lintian "${options_lintian[@]}" "$deb" >"$travail/lintian.log" 2>&1 || true
        cat "$travail/lintian.log"
        if grep -q 'hardening-' "$travail/lintian.log"; then
            echec "lintian trouve le paquet mal durci : $(grep -o 'hardening-[a-z-]*' "$travail/lintian.log" | sort -u | paste -sd' ')"
        fi
    else
        echec "lintian introuvable : installez le paquet Debian lintian (listé dans scripts/deps.sh)"
    fi
fi

# The installed program starts: still running after a few seconds means it
# reached its event loop; any exit before that is a failure. A cross
# package's program starts through the emulator, which refuses a binary of
# any other architecture.
if [ -x "$programme" ]; then
    set +e
    QT_QPA_PLATFORM=offscreen timeout 5 "${emulateur[@]}" "$programme" >"$travail/demarrage.log" 2>&1
    code=$?
    set -e
    if [ "$code" -ne 124 ]; then
        cat "$travail/demarrage.log"
        echec "le programme installé est sorti avec le statut $code au lieu de tourner"
    fi
fi

if [ "$echecs" -ne 0 ]; then
    echo "$echecs vérification(s) échouée(s)"
    exit 1
fi
echo "Le paquet installe le programme, son entrée de menu, son icône et ses métadonnées."
