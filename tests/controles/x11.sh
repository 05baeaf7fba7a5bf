#!/bin/bash
# Runs the test given as an X client of a virtual X server of its own (Xvfb),
# so that another process can hold the clipboard and the primary selection.
#   tests/controles/x11.sh [EMULATEUR] ./tests_selection_x
# (a cross build's test comes after the emulator it runs under).
# Exits 77 (skipped) when Xvfb is not installed.
set -euo pipefail
programme=("$@")

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "Xvfb introuvable : installez les paquets Debian de GE_PAQUETS_TESTS (scripts/deps.sh) ; test sauté"
    exit 77
fi
# Full allocation stacks under LeakSanitizer, whatever options the run set:
# the suppression of Qt's own start-up leak on X11 (tests/lsan.supp) names a
# frame the fast unwinder does not reach through Qt. A build without
# sanitizers ignores the option.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
: >"$runtime/affichage"
# -displayfd picks a free display: tests run side by side never share one.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$runtime/affichage" \
    >"$runtime/xvfb.out" 2>&1 &
serveur=$!
fin() {
    kill "$serveur" 2>/dev/null || true
    wait "$serveur" 2>/dev/null || true
    rm -rf --one-file-system "$runtime"
}
trap fin EXIT
for _ in $(seq 100); do
    [ -s "$runtime/affichage" ] && break
    kill -0 "$serveur" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$runtime/affichage" ]; then
    echo "Xvfb n'a pas démarré :"
    tail -n 20 "$runtime/xvfb.out"
    exit 1
fi
DISPLAY=":$(head -n 1 "$runtime/affichage")" QT_QPA_PLATFORM=xcb "${programme[@]}"
