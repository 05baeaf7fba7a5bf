#!/bin/bash
# Builds the libFuzzer targets (preset `fuzz`, clang) and runs each in turn.
#   scripts/fuzz.sh [seconds-per-target]   each target for that long (default 60)
#   scripts/fuzz.sh --smoke                a short fixed run of each (the test suite's)
# GE_FUZZ_PROCESSUS=<n> runs each target in n processes (libFuzzer's -fork).
# Seeds come from fuzz/corpus/<target>; what a run learns is kept in
# build/fuzz/corpus/<target>; a disagreement stops the run and leaves its input
# in build/fuzz/crash-*, to replay with build/fuzz/fuzz/fuzz_<target> <file>.
set -euo pipefail
cd "$(dirname "$0")/.."

cibles=(decimal montant taux entier texte)
if [ "${1:-}" = "--smoke" ]; then
    # Called from CTest: the packages are already there, or the test skips.
    if ! command -v clang++ >/dev/null 2>&1; then
        echo "clang++ absent : cibles de fuzzing ignorées (installez clang et libclang-rt-dev)"
        exit 77
    fi
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -- -j"$(nproc)"
    for cible in "${cibles[@]}"; do
        runs=20000
        [ "$cible" = texte ] && runs=4000 # exact writing of every exponent is slow
        mkdir -p "build/fuzz/corpus/$cible"
        echo "== fuzz_$cible: $runs exécutions"
        journal="build/fuzz/smoke-$cible.log"
        if (cd build/fuzz && ./fuzz/fuzz_"$cible" -runs=$runs -max_len=4096 -print_final_stats=1 \
            "corpus/$cible" "../../fuzz/corpus/$cible") >"$journal" 2>&1; then
            grep -E '^(Done|stat::number_of_executed_units)' "$journal"
        else
            tail -n 40 "$journal"
            echo "fuzz_$cible : échec (journal complet dans $journal)"
            exit 1
        fi
    done
    exit 0
fi

secondes=${1:-60}
processus=${GE_FUZZ_PROCESSUS:-1}
source scripts/deps.sh
ge_installer "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_TESTS[@]}"
cmake --preset fuzz
cmake --build --preset fuzz -- -j"$(nproc)"
for cible in "${cibles[@]}"; do
    mkdir -p "build/fuzz/corpus/$cible"
    echo "== fuzz_$cible: ${secondes} s, $processus processus"
    options=(-max_total_time="$secondes" -max_len=8192 -print_final_stats=1)
    if [ "$processus" -gt 1 ]; then
        options+=(-fork="$processus")
    fi
    (cd build/fuzz && ./fuzz/fuzz_"$cible" "${options[@]}" "corpus/$cible" "../../fuzz/corpus/$cible")
done
