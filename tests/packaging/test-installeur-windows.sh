#!/bin/bash
# Installs the Windows installer silently into a fresh Wine prefix, as a user
# without administrator rights would, and checks what a Windows user relies
# on: the program where per-user programs go, carrying its icon, version and
# manifest; its Start menu entry; its entry in the installed programs list;
# the installed program showing its window. Then uninstalls it silently and
# finds nothing of it left: no file, no shortcut, no registry key.
#
# Usage: test-installeur-windows.sh INSTALLEUR.exe VERSION [DOSSIER_TRAVAIL]
# The work folder (made fresh, default a temporary one) keeps the prefix's
# logs and the window's screenshot when a check fails.
set -euo pipefail

installeur=$(realpath "$1")
version=$2
travail=${3:-}
nom="Gestion Entreprise Talbrec"
editeur=Talbrec
id=fr.talbrec.GestionEntreprise
titre="Application Gestion Entreprise Talbrec"
cle="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$id"

for outil in wine wineboot wineserver Xvfb xwininfo wrestool import identify; do
    if ! command -v "$outil" >/dev/null 2>&1; then
        echo "$outil introuvable : installez les paquets de GE_PAQUETS_WINDOWS (scripts/deps.sh) ; test sauté"
        exit 77
    fi
done

garder=false
if [ -n "$travail" ]; then
    rm -rf --one-file-system "$travail"
    mkdir -p "$travail"
    garder=true
else
    travail=$(mktemp -d)
fi
travail=$(realpath "$travail")
serveur_x=""
programme_pid=""
nettoyer() {
    if [ -n "$programme_pid" ]; then
        kill "$programme_pid" 2>/dev/null || true
    fi
    WINEPREFIX="$travail/prefixe" wineserver -k 2>/dev/null || true
    if [ -n "$serveur_x" ]; then
        kill "$serveur_x" 2>/dev/null || true
        wait "$serveur_x" 2>/dev/null || true
    fi
    if ! $garder; then
        rm -rf --one-file-system "$travail"
    fi
}
trap nettoyer EXIT

# A prefix of the test's own, in the work folder; Wine's menu builder off, so
# that the Start menu entry makes no desktop entry in the user's real home,
# and Mono and Gecko not offered.
export WINEPREFIX="$travail/prefixe"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml="
export HOME="$travail/maison"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config"
mkdir -p "$HOME"
journal="$travail/wine.log"

# A virtual X server of the test's own for the installed program's window.
numero="$travail/affichage"
: >"$numero"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x800x24 3>"$numero" >/dev/null 2>&1 &
serveur_x=$!
for _ in $(seq 100); do
    [ -s "$numero" ] && break
    sleep 0.1
done
if [ ! -s "$numero" ]; then
    echo "Xvfb n'a pas démarré"
    exit 1
fi
DISPLAY=":$(head -n 1 "$numero")"
export DISPLAY

echecs=0
echouer() {
    echo "ÉCHEC : $*"
    echecs=$((echecs + 1))
}

# Runs a Windows command line and waits until every process it started in
# the prefix has ended (the uninstaller goes on in a copy of itself after
# the one started returns).
wine_attendre() {
    wine "$@" >>"$journal" 2>&1
    local code=$?
    wineserver -w
    return $code
}

# A Windows folder as a path here.
chemin_unix() {
    local windows
    windows=$(wine cmd /c echo "%$1%" 2>>"$journal" | tr -d '\r')
    winepath -u "$windows" 2>>"$journal"
}

# The data of one value of the uninstall key, or nothing.
valeur() {
    wine reg query "$cle" /v "$1" 2>>"$journal" | tr -d '\r' |
        awk -v v="$1" '$1 == v { $1 = ""; $2 = ""; sub(/^ +/, ""); print; exit }' || true
}

# What the user's part of the prefix holds: every folder and file, and every
# registry key. Two things are not the program's: the installed programs
# list's own key, which a fresh prefix lacks and Windows keeps (its per-user
# programs, OneDrive among them, are listed there); and the empty temporary
# folder the uninstaller ran its copy from, which it cannot remove while
# running from it.
etat() {
    (cd "$WINEPREFIX/drive_c/users" && find . ! \( -type d -empty -path '*/Temp/~nsu*.tmp' \) | sort)
    grep '^\[' "$WINEPREFIX/user.reg" | sed 's/\] [0-9]*$/]/' |
        grep -vxF '[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall]' | sort
}

echo "Préfixe Wine neuf dans $WINEPREFIX"
wineboot -i >>"$journal" 2>&1
wineserver -w
local_appdata=$(chemin_unix LOCALAPPDATA)
appdata=$(chemin_unix APPDATA)
dossier="$local_appdata/Programs/$nom"
programme="$dossier/gestion-entreprise.exe"
raccourci="$appdata/Microsoft/Windows/Start Menu/Programs/$nom.lnk"
etat >"$travail/avant"

echo "Installation silencieuse (/S)"
if ! wine_attendre "$installeur" /S; then
    echouer "l'installateur a échoué"
fi
[ -f "$programme" ] || echouer "programme absent : $programme"
[ -f "$dossier/desinstaller.exe" ] || echouer "désinstalleur absent"

# The program file carries its icon (a group of five sizes), its version
# information and its manifest.
if [ -f "$programme" ]; then
    ressources=$(wrestool -l "$programme")
    [ "$(grep -c -- '--type=3 ' <<<"$ressources")" -eq 5 ] ||
        echouer "le programme ne porte pas cinq images d'icône"
    grep -q -- '--type=14 ' <<<"$ressources" || echouer "le programme ne porte pas d'icône"
    grep -q -- '--type=24 ' <<<"$ressources" || echouer "le programme ne porte pas de manifeste"
    texte_version=$(wrestool -x --raw --type=16 "$programme" | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr '\0' '\n' || true)
    for attendu in "$nom" "$editeur" "$version"; do
        grep -qxF "$attendu" <<<"$texte_version" || echouer "version du programme sans « $attendu »"
    done
    manifeste=$(wrestool -x --raw --type=24 "$programme" | tr -d '\r')
    for attendu in PerMonitorV2 '>UTF-8<' Microsoft.Windows.Common-Controls \
        8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
        grep -qF "$attendu" <<<"$manifeste" || echouer "manifeste sans $attendu"
    done
fi

# The Start menu entry starts the installed program.
if [ -f "$raccourci" ]; then
    grep -qaF 'gestion-entreprise.exe' "$raccourci" ||
        grep -qaF "$(printf 'gestion-entreprise.exe' | iconv -t UTF-16LE)" "$raccourci" ||
        echouer "le raccourci ne mène pas au programme"
else
    echouer "raccourci absent du menu Démarrer : $raccourci"
fi

# The installed programs list: name, publisher, version, size, icon, and the
# commands that uninstall it, the program being neither modified nor repaired.
[ "$(valeur DisplayName)" = "$nom" ] || echouer "DisplayName : « $(valeur DisplayName) »"
[ "$(valeur Publisher)" = "$editeur" ] || echouer "Publisher : « $(valeur Publisher) »"
[ "$(valeur DisplayVersion)" = "$version" ] || echouer "DisplayVersion : « $(valeur DisplayVersion) »"
[ "$(valeur NoModify)" = 0x1 ] || echouer "NoModify : « $(valeur NoModify) »"
[ "$(valeur NoRepair)" = 0x1 ] || echouer "NoRepair : « $(valeur NoRepair) »"
icone=$(valeur DisplayIcon)
case "$icone" in
'"'*'\gestion-entreprise.exe",0') ;;
*) echouer "DisplayIcon : « $icone »" ;;
esac
desinstallation=$(valeur UninstallString)
silencieuse=$(valeur QuietUninstallString)
[ "$silencieuse" = "$desinstallation /S" ] || echouer "QuietUninstallString : « $silencieuse »"
desinstalleur=${desinstallation#\"}
desinstalleur=${desinstalleur%\"}
[ -f "$(winepath -u "$desinstalleur" 2>>"$journal")" ] ||
    echouer "UninstallString ne mène pas au désinstalleur : « $desinstallation »"
# The size within a tenth of what the folder holds, in kibibytes.
taille=$(valeur EstimatedSize)
reelle=$(du -sk --apparent-size "$dossier" | cut -f1)
if [ -z "$taille" ] || [ $((taille)) -lt $((reelle * 9 / 10)) ] || [ $((taille)) -gt $((reelle * 11 / 10)) ]; then
    echouer "EstimatedSize : « $taille » pour $reelle Kio installés"
fi

echo "Démarrage du programme installé"
if [ -f "$programme" ]; then
    (cd "$dossier" && exec wine "$programme" >>"$journal" 2>&1) &
    programme_pid=$!
    fenetre=""
    for _ in $(seq 120); do
        fenetre=$(xwininfo -root -tree 2>/dev/null |
            awk -v t="\"$titre\":" 'index($0, t) { print $1; exit }' || true)
        [ -n "$fenetre" ] && break
        if ! kill -0 "$programme_pid" 2>/dev/null; then
            break
        fi
        sleep 0.5
    done
    if [ -z "$fenetre" ]; then
        echouer "la fenêtre « $titre » n'est pas apparue"
    else
        # Its first frame painted: the picture holds more than a background.
        sleep 2
        import -window "$fenetre" "$travail/fenetre.png"
        couleurs=$(identify -format %k "$travail/fenetre.png")
        geometrie=$(xwininfo -id "$fenetre" | awk '/-geometry/ { print $2 }')
        echo "Fenêtre $geometrie, $couleurs couleurs"
        [ "$couleurs" -ge 16 ] || echouer "la fenêtre semble vide ($couleurs couleurs)"
    fi
    wine taskkill /im gestion-entreprise.exe >>"$journal" 2>&1 || true
    for _ in $(seq 40); do
        kill -0 "$programme_pid" 2>/dev/null || break
        sleep 0.25
    done
    if kill -0 "$programme_pid" 2>/dev/null; then
        echouer "le programme ne s'est pas fermé"
    fi
    wait "$programme_pid" 2>/dev/null || true
    programme_pid=""
    wineserver -w
fi

echo "Désinstallation silencieuse (/S)"
if [ -n "$desinstalleur" ]; then
    wine_attendre "$desinstalleur" /S || echouer "le désinstalleur a échoué"
fi
[ ! -e "$dossier" ] || echouer "le dossier du programme reste : $(find "$dossier" | head -n 5 | tr '\n' ' ')"
[ ! -e "$raccourci" ] || echouer "le raccourci reste"
if wine reg query "$cle" >/dev/null 2>&1; then
    echouer "la clé de désinstallation reste"
fi
etat >"$travail/apres"
if ! diff -u "$travail/avant" "$travail/apres" >"$travail/difference"; then
    echouer "la désinstallation laisse des traces :"
    grep '^[+-][^+-]' "$travail/difference" | head -n 20
fi

if [ "$echecs" -gt 0 ]; then
    echo "$echecs vérification(s) en échec ; journal de Wine :"
    tail -n 30 "$journal"
    exit 1
fi
echo "Installation, démarrage et désinstallation vérifiés"
