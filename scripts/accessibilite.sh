#!/bin/bash
# Checks the window over the accessibility bus, as a screen reader reads it,
# on a virtual X display and in a private D-Bus session each time: first a
# client of the bus finds every control by its accessible name and checks the
# events that three commands raise, then Debian's screen reader, Orca, is run
# against the program and what it speaks is checked.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
# The default preset configures the tests too, so their packages are needed.
ge_installer "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_TESTS[@]}" \
    "${GE_PAQUETS_CAPTURE[@]}" "${GE_PAQUETS_ACCESSIBILITE[@]}"

cmake --preset default >/dev/null
cmake --build --preset default --target gestion-entreprise

reussis=0
echoues=0
for client in accessibilite_bus.py lecteur_ecran.py; do
    echo "== $client"
    # A session that ends stops its accessibility bus and what it started.
    if timeout 600 xvfb-run -a -s "-screen 0 1280x800x24" \
        dbus-run-session -- /usr/bin/python3 "tests/ui/$client" \
        ./build/default/gestion-entreprise; then
        reussis=$((reussis + 1))
    else
        echoues=$((echoues + 1))
    fi
done
echo "accessibility: $reussis passed, $echoues failed"
[ "$echoues" -eq 0 ]
