#!/bin/bash
# Checks the window over the accessibility bus, as a screen reader reads it:
# on a virtual X display and in a private D-Bus session, every control is
# found by its accessible name and the status bar's message is read back.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
# The default preset configures the tests too, so their packages are needed.
ge_installer "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_TESTS[@]}" \
    "${GE_PAQUETS_CAPTURE[@]}" "${GE_PAQUETS_ACCESSIBILITE[@]}"

cmake --preset default >/dev/null
cmake --build --preset default --target gestion-entreprise
exec xvfb-run -a -s "-screen 0 1280x800x24" \
    dbus-run-session -- /usr/bin/python3 tests/ui/accessibilite_bus.py \
    ./build/default/gestion-entreprise
