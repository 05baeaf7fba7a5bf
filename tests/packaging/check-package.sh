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
    echo "dpkg-shlibdeps not found: install dpkg-dev (listed in scripts/deps.sh); test skipped"
    exit 77
fi

echecs=0
echec() {
    echo "FAIL: $*"
    echecs=$((echecs + 1))
}

rm -rf "$travail"
mkdir -p "$travail"
if ! "$cpack" --config "$construction/CPackConfig.cmake" -B "$travail" >"$travail/cpack.log" 2>&1; then
    cat "$travail/cpack.log"
    echo "FAIL: cpack could not make the package"
    exit 1
fi

paquets=("$travail"/*.deb)
if [ "${#paquets[@]}" -ne 1 ] || [ ! -f "${paquets[0]}" ]; then
    echo "FAIL: expected one .deb in $travail, found: ${paquets[*]}"
    exit 1
fi
deb=${paquets[0]}
echo "Package: $deb"
dpkg-deb -I "$deb"

# Control fields.
[ "$(dpkg-deb -f "$deb" Package)" = gestion-entreprise ] ||
    echec "package name is '$(dpkg-deb -f "$deb" Package)'"
# A package made here is for this machine's release.
if [ -z "${EMULATEUR:-}" ] && [ -r /etc/os-release ]; then
    publication=$(. /etc/os-release && echo "${VERSION_ID:-}")
    [ -z "$publication" ] || [ "${version##*~deb}" = "$publication" ] ||
        echec "package version $version is not marked for Debian $publication"
fi
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
    echec "package version is '$(dpkg-deb -f "$deb" Version)', the project's is $version"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$architecture" ] ||
    echec "package architecture is '$(dpkg-deb -f "$deb" Architecture)', expected $architecture"
depends=$(dpkg-deb -f "$deb" Depends)
# The ICU package is named after the major version the program was linked
# against (libicu72 on Debian 12, libicu76 on Debian 13).
icu=$(readelf -d "$construction/gestion-entreprise" 2>/dev/null |
    sed -n 's/.*Shared library: \[libicuuc\.so\.\([0-9]*\)\].*/libicu\1/p')
[ -n "$icu" ] || echec "the program is not linked against ICU's libicuuc"
attendues=(libqt6widgets6 "$icu" qt6-translations-l10n libqt6svg6)
# From Debian 13 on, the SVG icon engine is a package of its own.
if [ "${version##*~deb}" -ge 13 ] 2>/dev/null; then
    attendues+=(qt6-svg-plugins)
fi
for dependance in "${attendues[@]}"; do
    # A whole package name in the comma-separated list, with or without a version.
    if ! grep -Eq "(^|[ ,|])$dependance( |,|$)" <<<"$depends"; then
        echec "Depends does not name $dependance: '$depends'"
    fi
done

# Everything under /usr, where a package belongs, and nothing under /usr/local.
while read -r chemin; do
    case "$chemin" in
    ./ | ./usr/) ;;
    ./usr/local/*) echec "installs under /usr/local: $chemin" ;;
    ./usr/*) ;;
    *) echec "installs outside /usr: $chemin" ;;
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

[ -x "$programme" ] || echec "no executable usr/bin/gestion-entreprise"
for fichier in "$entree" "$metainfo" "$icone" "${icones_petites[@]}" "$manuel" "$documentation/copyright" \
    "$documentation/changelog.gz"; do
    [ -s "$fichier" ] || echec "missing ${fichier#"$racine"/}"
done

# The names that tie the files together: a menu entry whose command or icon
# is not installed shows a broken launcher; metainfo naming another entry is
# dropped from the software centre.
if [ -s "$entree" ]; then
    exec_cmd=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entree" | head -n1)
    icon_name=$(sed -n 's/^Icon=//p' "$entree" | head -n1)
    [ -n "$exec_cmd" ] && [ -x "$racine/usr/bin/$exec_cmd" ] ||
        echec "Exec=$exec_cmd is not a program the package installs in usr/bin"
    [ -n "$icon_name" ] && [ -s "$racine/usr/share/icons/hicolor/scalable/apps/$icon_name.svg" ] ||
        echec "Icon=$icon_name is not an icon the package installs"
    grep -qx 'Categories=.*Office;.*' "$entree" || echec "the menu entry is not in Office"
fi
if [ -s "$metainfo" ]; then
    grep -q "<id>$id</id>" "$metainfo" || echec "metainfo id differs from $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        echec "metainfo does not launch $id.desktop"
    derniere=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
    [ "$derniere" = "$version_projet" ] ||
        echec "newest release in the metainfo is '$derniere', the project's is $version_projet"
fi

if [ -s "$documentation/changelog.gz" ]; then
    entete=$(gzip -dc "$documentation/changelog.gz" | head -n1)
    [[ "$entete" =~ ^"gestion-entreprise ($version) "(bookworm|trixie)"; urgency=medium"$ ]] ||
        echec "the changelog's newest entry is '$entete', the package's version is $version"
fi

# The installed tree as a software centre reads it: metainfo and entry together.
if command -v appstreamcli >/dev/null 2>&1; then
    # shellcheck disable=SC2086
    appstreamcli validate-tree --no-net --strict ${APPSTREAM_OPTIONS:-} "$racine" ||
        echec "appstreamcli rejects the installed tree"
else
    echo "appstreamcli not found: installed tree not validated"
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
        echec "the installed program exited with status $code instead of running"
    fi
fi

if [ "$echecs" -ne 0 ]; then
    echo "$echecs check(s) failed"
    exit 1
fi
echo "The package installs the program, its menu entry, its icon and its metainfo."
