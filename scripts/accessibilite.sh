#!/bin/bash
# Checks the window over the accessibility bus, as a screen reader reads it,
# on a virtual X display and in a private D-Bus session each time: first a
# client of the bus finds every control by its accessible name and checks the
# events that three commands raise, then Debian's screen reader, Orca, is run
# against the program and what it speaks is checked.
#   scripts/accessibilite.sh             against the default build
#   scripts/accessibilite.sh --sanitize  against the sanitize build: a report
#       of AddressSanitizer, LeakSanitizer (third-party leaks named in
#       tests/lsan.supp aside) or UndefinedBehaviorSanitizer fails the check
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
# The default preset configures the tests too, so their packages are needed.
ge_installer "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_TESTS[@]}" \
    "${GE_PAQUETS_CAPTURE[@]}" "${GE_PAQUETS_ACCESSIBILITE[@]}"

preset=default
case "${1:-}" in
"") ;;
--sanitize) preset=sanitize ;;
*)
    echo "usage : $0 [--sanitize]" >&2
    exit 2
    ;;
esac
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target gestion-entreprise

# The clients end the program with SIGTERM, on which it closes its window and
# ends its own way, so that the leak check runs; the reports go to files, as
# the clients do not pass on the program's standard error.
rapports=""
if [ "$preset" = sanitize ]; then
    rapports=$(mktemp -d)
    trap 'rm -rf "$rapports"' EXIT
    export ASAN_OPTIONS="detect_leaks=1:log_path=$rapports/asan"
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$rapports/ubsan"
fi

reussis=0
echoues=0
for client in accessibilite_bus.py lecteur_ecran.py; do
    echo "== $client"
    reussi=true
    # A session that ends stops its accessibility bus and what it started.
    if ! timeout 600 xvfb-run -a -s "-screen 0 1280x800x24" \
        dbus-run-session -- /usr/bin/python3 "tests/ui/$client" \
        "./build/$preset/gestion-entreprise"; then
        reussi=false
    fi
    if [ -n "$rapports" ] && [ -n "$(ls -A "$rapports")" ]; then
        echo "rapports des sanitizers sur le programme sous $client :"
        cat "$rapports"/*
        rm -f "$rapports"/*
        reussi=false
    fi
    if $reussi; then
        reussis=$((reussis + 1))
    else
        echoues=$((echoues + 1))
    fi
done
echo "accessibilité : $reussis réussi(s), $echoues échoué(s)"
[ "$echoues" -eq 0 ]
