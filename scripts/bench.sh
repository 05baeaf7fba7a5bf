#!/bin/bash
# Builds the `bench` preset (optimised) and runs every benchmark, each figure
# beside its reference measured in the same run, medians of repetitions:
#   scripts/bench.sh            everything
#   scripts/bench.sh modele     number texts and list growth only
#   scripts/bench.sh listes     list box refill only
#   scripts/bench.sh memoire    memory with 100 000 employees only
#   scripts/bench.sh demarrage  start-up only
# GE_BENCH_REPETITIONS (default 9) and GE_BENCH_LANCEMENTS (default 21) set
# the repetitions of the timed cases and the number of start-ups.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ge_installer "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_BENCH[@]}"

cmake --preset bench >/dev/null
cmake --build --preset bench -- -j"$(nproc)" >/dev/null

quoi=${1:-tout}
repetitions=${GE_BENCH_REPETITIONS:-9}
lancements=${GE_BENCH_LANCEMENTS:-21}
bin=build/bench/bench
# The window runs headless; the figures do not depend on a display.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

case "$quoi" in tout | modele) "$bin/bench_modele" --benchmark_repetitions="$repetitions" ;; esac
case "$quoi" in tout | listes) "$bin/bench_listes" --benchmark_repetitions="$repetitions" ;; esac
case "$quoi" in tout | memoire) "$bin/bench_memoire" 100000 ;; esac
case "$quoi" in tout | demarrage) "$bin/bench_demarrage" "$lancements" ;; esac
