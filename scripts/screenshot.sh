#!/bin/bash
# Refreshes docs/capture-fenetre.png, the README's picture of the window: the
# window is started on a virtual X display, filled through its widgets with a
# few subsidiaries and employees, and saved as it is drawn there.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ge_installer "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_TESTS[@]}" "${GE_PAQUETS_CAPTURE[@]}"

cmake --preset default >/dev/null
cmake --build --preset default --target capture_fenetre
mkdir -p docs
# French settings, so that figures show with a comma; 96 dpi, the window's
# design resolution.
LC_ALL=fr_FR.UTF-8 QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" \
    ./build/default/tests/ui/capture_fenetre docs/capture-fenetre.png
echo "docs/capture-fenetre.png"
