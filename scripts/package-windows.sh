#!/bin/bash
# Builds the Windows edition's installer and portable zip into
# build/windows/package-windows/ (build/package-windows/ on Debian 13), and
# prints their paths:
#   gestion-entreprise_VERSION_windows-x64_installation.exe, made with NSIS:
#       a per-user installation (no administrator) under
#       %LOCALAPPDATA%\Programs, with its Start menu entry, its entry in the
#       installed programs list and its uninstaller; /S installs and
#       uninstalls silently;
#   gestion-entreprise_VERSION_windows-x64_portable.zip, the same files in one
#       folder, run from wherever it is unpacked.
# Then installs the installer into a fresh Wine prefix, starts the program,
# uninstalls it and checks that nothing is left
# (tests/packaging/test-installeur-windows.sh); GE_SANS_TEST_INSTALLATION=1
# leaves that out.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

# Built where and as scripts/test-windows.sh builds the Windows edition (in a
# Debian 13 root on Debian 12, whose build folder is build/windows/ here),
# with Qt and GMP for Windows from its caches.
if [ -z "${GE_QT_WINDOWS:-}" ]; then
    # A Debian root starts its command with an environment of its own.
    scripts/test-windows.sh env GE_SANS_TEST_INSTALLATION="${GE_SANS_TEST_INSTALLATION:-}" \
        ./scripts/package-windows.sh
    dossier=build/package-windows
    if [ "$GE_DEBIAN" -lt 13 ]; then
        dossier=build/windows/package-windows
    fi
    echo
    echo "Installateur et archive portable prêts :"
    ls -1 "$PWD/$dossier/"*_installation.exe "$PWD/$dossier/"*_portable.zip
    exit 0
fi
construction=$GE_CONSTRUCTION_WINDOWS
sortie=$PWD/build/package-windows
version=$(sed -n 's/^!define VERSION "\(.*\)"$/\1/p' "$construction/Produit.nsh")
base=gestion-entreprise_${version}_windows-x64
installeur=$sortie/${base}_installation.exe
portable=$sortie/${base}_portable.zip

# The installed tree, as the build's install rules lay it out.
depot=$sortie/$base
rm -rf --one-file-system "$depot"
mkdir -p "$sortie"
cmake --install "$construction" --prefix "$depot" >/dev/null
if [ ! -f "$depot/gestion-entreprise.exe" ]; then
    echo "L'installation de $construction ne donne pas gestion-entreprise.exe à sa racine"
    exit 1
fi
# Without their debugging information, which the build keeps for the tests:
# the C++ runtime's DLL alone is ten times larger with it.
find "$depot" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

# The installer's File commands, a folder at a time, and the uninstaller's
# Delete and RMDir commands for the same files and folders, deepest first.
fichiers=$sortie/fichiers.nsh
suppressions=$sortie/suppressions.nsh
: >"$fichiers"
: >"$suppressions"
while IFS= read -r -d '' chemin; do
    relatif=${chemin#"$depot"}
    if [[ "$relatif" == *['"$`']* ]]; then
        echo "Nom de fichier que NSIS ne sait pas écrire : $relatif"
        exit 1
    fi
    windows=${relatif//\//\\}
    if [ -d "$chemin" ]; then
        echo "SetOutPath \"\$INSTDIR$windows\"" >>"$fichiers"
        find "$chemin" -maxdepth 1 -type f -printf '%f\n' | sort | while IFS= read -r f; do
            echo "File \"$chemin/$f\"" >>"$fichiers"
            echo "Delete \"\$INSTDIR$windows\\$f\"" >>"$suppressions"
        done
    fi
done < <(find "$depot" -type d -print0 | sort -z)
find "$depot" -mindepth 1 -type d -printf '%P\n' | sort -r | while IFS= read -r d; do
    echo "RMDir \"\$INSTDIR\\${d//\//\\}\"" >>"$suppressions"
done

rm -f "$installeur" "$portable"
makensis -V2 -NOCD -DPRODUIT="$construction/Produit.nsh" -DFICHIERS="$fichiers" \
    -DSUPPRESSIONS="$suppressions" -DSORTIE="$installeur" packaging/windows/installeur.nsi
# The zip's entries in a fixed order, dated from the release the metainfo
# names last, so that two builds of one version give the same zip.
date_version=$(sed -n 's/.*<release version="[^"]*" date="\([0-9-]*\)".*/\1/p' \
    data/fr.talbrec.GestionEntreprise.metainfo.xml | head -n 1)
find "$depot" -exec touch -h -d "${date_version:?} 00:00:00 UTC" {} +
(cd "$sortie" && find "$base" -print | LC_ALL=C sort | zip -q -X -D -9 "$portable" -@)

if [ "${GE_SANS_TEST_INSTALLATION:-}" != 1 ]; then
    tests/packaging/test-installeur-windows.sh "$installeur" "$version" "$sortie/test-installation"
fi
