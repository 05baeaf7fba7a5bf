#!/bin/bash
# Runs the window test given as a native Wayland client in a headless Wayland
# compositor of its own (weston, with its own runtime directory and socket),
# at the output scale given (1 or 2), then checks in the compositor's protocol
# log that the window announced the desktop entry's app id and its smallest
# size.
#   tests/ui/wayland.sh SCALE [EMULATEUR] ./tests_wayland
# (a cross build's test comes after the emulator it runs under).
# Exits 77 (skipped) when weston or Qt's Wayland plugin is not installed.
set -euo pipefail
echelle=$1
shift
programme=("$@")
id=fr.talbrec.GestionEntreprise

for outil in weston weston-screenshooter; do
    if ! command -v "$outil" >/dev/null 2>&1; then
        echo "$outil introuvable : installez les paquets Debian de GE_PAQUETS_WAYLAND (scripts/deps.sh) ; test sauté"
        exit 77
    fi
done
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || true)
if ! compgen -G "${plugins:-/nonexistent}/platforms/libqwayland-*.so" >/dev/null; then
    echo "Greffon Wayland de Qt introuvable : installez qt6-wayland ; test sauté"
    exit 77
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
socket=ge-wayland-$$
journal=$runtime/weston.log
# The compositor's own desktop, panel and clock are not wanted, only a shell.
weston --backend=headless-backend.so --use-pixman --debug --no-config --idle-time=0 \
    --socket="$socket" --width=1280 --height=800 --scale="$echelle" \
    --logger-scopes=log,proto --log="$journal" </dev/null >"$runtime/weston.out" 2>&1 &
compositeur=$!
fin() {
    kill "$compositeur" 2>/dev/null || true
    wait "$compositeur" 2>/dev/null || true
    rm -rf --one-file-system "$runtime"
}
trap fin EXIT

for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$compositeur" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$runtime/$socket" ]; then
    echo "weston n'a pas démarré :"
    cat "$runtime/weston.out" "$journal" 2>/dev/null | tail -n 20
    exit 1
fi

# Full allocation stacks under LeakSanitizer, whatever options the run set:
# the suppressions of what Qt's Wayland plugin and Mesa's EGL keep to the
# end of the process (tests/lsan.supp) name frames the fast unwinder does
# not reach through them. A build without sanitizers ignores the option.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
# A headless compositor has no seat, and Qt's Wayland text input then fails
# on a click in an edit box: the plain compose input context instead, as
# desktops set QT_IM_MODULE to their input method's.
env WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose \
    GE_ECHELLE_ATTENDUE="$echelle" "${programme[@]}"

if ! grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$id\")" "$journal"; then
    echo "le compositeur n'a reçu aucun identifiant d'application $id :"
    grep -E 'set_app_id|set_title' "$journal" || true
    exit 1
fi
echo "identifiant d'application reçu par le compositeur : $id"
# The smallest size that shows every control, which the compositor enforces.
if ! grep -q "xdg_toplevel@[0-9]*\.set_min_size(817, 420)" "$journal"; then
    echo "le compositeur n'a reçu aucune taille minimale de 817 x 420 :"
    grep -E 'set_min_size' "$journal" || true
    exit 1
fi
echo "taille minimale reçue par le compositeur : 817 x 420"
