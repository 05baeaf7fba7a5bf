#!/bin/bash
# Cross-builds the benchmarks for aarch64 (preset `bench-aarch64`, optimised)
# and runs them under qemu-user, each figure beside its glibc or Qt reference
# measured under the same emulator in the same run, medians of repetitions:
#   scripts/bench-aarch64.sh          number texts and list growth
#   scripts/bench-aarch64.sh listes   list box refill
# Emulated times are no guide to a real ARM processor's; the ratios are.
# GE_BENCH_REPETITIONS (default 9) sets the repetitions of the timed cases.
# Everything runs under LANG=fr_FR.UTF-8, as scripts/bench.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ge_ajouter_architecture arm64
ge_installer "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_AARCH64[@]}" "${GE_PAQUETS_BENCH_AARCH64[@]}" locales
ge_locale fr_FR.UTF-8

quoi=${1:-modele}
case "$quoi" in
modele | listes) ;;
*)
    echo "Sous qemu : modele ou listes seulement (la mémoire et le démarrage s'y mesurent mal)"
    exit 2
    ;;
esac
repetitions=${GE_BENCH_REPETITIONS:-9}

cmake --preset bench-aarch64 >/dev/null
cmake --build --preset bench-aarch64 --target "bench_$quoi" -- -j"$(nproc)" >/dev/null
while IFS= read -r variable; do
    unset "$variable"
done < <(env | grep -o '^LC_[A-Z_]*' || true)
export LANG=fr_FR.UTF-8
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
qemu-aarch64 "build/bench-aarch64/bench/bench_$quoi" --benchmark_repetitions="$repetitions"
