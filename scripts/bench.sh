#!/bin/bash
# Builds the `bench` preset (optimised) and runs every benchmark, each figure
# beside its reference measured in the same run, medians of repetitions:
#   scripts/bench.sh            everything
#   scripts/bench.sh modele     number texts and list growth only
#   scripts/bench.sh etendu     the software extended type against long double only
#   scripts/bench.sh listes     list box refill only
#   scripts/bench.sh memoire    memory with 100 000 employees only
#   scripts/bench.sh saisie     edit boxes: memory after huge pastes, time of each action
#   scripts/bench.sh demarrage  start-up only, offscreen and on an X server
# GE_BENCH_REPETITIONS (default 9) and GE_BENCH_LANCEMENTS (default 21) set
# the repetitions of the timed cases and the number of start-ups.
# Everything runs under LANG=fr_FR.UTF-8, a French user's settings.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ge_installer "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_BENCH[@]}"
ge_locale fr_FR.UTF-8

cmake --preset bench >/dev/null
cmake --build --preset bench -- -j"$(nproc)" >/dev/null

quoi=${1:-tout}
repetitions=${GE_BENCH_REPETITIONS:-9}
lancements=${GE_BENCH_LANCEMENTS:-21}
bin=build/bench/bench

while IFS= read -r variable; do
    unset "$variable"
done < <(env | grep -o '^LC_[A-Z_]*' || true)
export LANG=fr_FR.UTF-8

# What the run starts, stopped and removed on the way out.
serveur_x=""
dossier_runtime=""
nettoyer() {
    if [ -n "$serveur_x" ]; then
        kill "$serveur_x" 2>/dev/null || true
        wait "$serveur_x" 2>/dev/null || true
    fi
    if [ -n "$dossier_runtime" ]; then
        rm -rf "$dossier_runtime"
    fi
}
trap nettoyer EXIT
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    dossier_runtime=$(mktemp -d)
    export XDG_RUNTIME_DIR=$dossier_runtime
fi

# A virtual X server that stays up between clients: without -noreset it
# resets after each program's last window, which adds to every launch. Sets
# affichage_x to its display.
affichage_x=""
demarrer_serveur_x() {
    local numero="$XDG_RUNTIME_DIR/affichage-x"
    : >"$numero"
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x800x24 -dpi 96 3>"$numero" \
        >/dev/null 2>&1 &
    serveur_x=$!
    for _ in $(seq 100); do
        if [ -s "$numero" ]; then
            affichage_x=":$(head -n 1 "$numero")"
            return 0
        fi
        sleep 0.1
    done
    echo "Xvfb n'a pas démarré" >&2
    return 1
}

# The list and memory figures are drawn on the offscreen platform.
case "$quoi" in tout | modele) "$bin/bench_modele" --benchmark_repetitions="$repetitions" ;; esac
case "$quoi" in tout | etendu) "$bin/bench_etendu" --benchmark_repetitions="$repetitions" ;; esac
case "$quoi" in tout | listes)
    QT_QPA_PLATFORM=offscreen "$bin/bench_listes" --benchmark_repetitions="$repetitions"
    ;;
esac
case "$quoi" in tout | memoire)
    QT_QPA_PLATFORM=offscreen "$bin/bench_memoire" 100000
    QT_QPA_PLATFORM=offscreen "$bin/bench_memoire_fenetre" 100000
    ;;
esac
case "$quoi" in tout | saisie) QT_QPA_PLATFORM=offscreen "$bin/bench_saisie" "$repetitions" ;; esac
case "$quoi" in tout | demarrage)
    QT_QPA_PLATFORM=offscreen "$bin/bench_demarrage" "$lancements"
    demarrer_serveur_x
    DISPLAY=$affichage_x QT_QPA_PLATFORM=xcb "$bin/bench_demarrage" "$lancements"
    ;;
esac
