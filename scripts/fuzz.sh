#!/bin/bash
# Builds the libFuzzer targets (preset `fuzz`, clang) and runs each in turn.
#   scripts/fuzz.sh [seconds-per-target]   each target for that long (default 60)
#   scripts/fuzz.sh --smoke                a short fixed run of each (a step of scripts/test.sh)
#   scripts/fuzz.sh [seconds] <target>...  only those targets (e.g. localisation)
# GE_FUZZ_PROCESSUS=<n> runs each target in n processes (libFuzzer's -fork).
# Every target runs whatever the others found, each under a time limit per
# input and a memory limit; a crash, a disagreement, a slow input or one that
# takes too much memory is a finding. The script ends with one line per target
# and fails if any found something; the input is left in
# build/fuzz/<target>-crash-*, -timeout-* or -oom-*, to replay with
# build/fuzz/fuzz/fuzz_<target> <file>. What a run learns is kept in
# build/fuzz/corpus/<target>; seeds come from fuzz/corpus/<target>.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2

tous=(decimal montant taux entier texte etendu localisation texte_admis)
# An input that takes longer than this, or a process above this memory, is a
# finding: the slowest seed takes well under a second, the largest a few MB.
delai=${GE_FUZZ_DELAI:-10}
memoire=${GE_FUZZ_MEMOIRE_MB:-2048}
limites=(-timeout="$delai" -rss_limit_mb="$memoire" -malloc_limit_mb="$memoire")

# Runs one target with the given options; its log goes to build/fuzz/<mode>-<target>.log.
# Prints its executions, or the end of the log when it found something.
lancer() {
    local mode=$1 cible=$2
    shift 2
    local journal="build/fuzz/$mode-$cible.log"
    mkdir -p "build/fuzz/corpus/$cible"
    if (cd build/fuzz && ./fuzz/fuzz_"$cible" "${limites[@]}" -print_final_stats=1 \
        -artifact_prefix="$cible-" "$@" "corpus/$cible" "../../fuzz/corpus/$cible") \
        >"$journal" 2>&1; then
        resultats+=("fuzz_$cible : $(executions "$journal") exécutions, rien trouvé")
    else
        tail -n 40 "$journal"
        resultats+=("fuzz_$cible : TROUVAILLE après $(executions "$journal") exécutions (journal complet dans $journal)")
        echecs=$((echecs + 1))
    fi
}

# The executions of a run: the final statistics of a single process, or the
# last status line of fork mode.
executions() {
    local n
    n=$(grep -E '^stat::number_of_executed_units' "$1" | tail -n 1 | awk '{print $2}')
    if [ -z "$n" ]; then
        n=$(grep -oE '^#[0-9]+' "$1" | tail -n 1 | tr -d '#')
    fi
    echo "${n:-0}"
}

resultats=()
echecs=0

if [ "${1:-}" = "--smoke" ]; then
    # A step of the test command, which has installed the packages already.
    cmake --preset fuzz >/dev/null || exit 1
    cmake --build --preset fuzz -- -j"$(nproc)" || exit 1
    for cible in "${tous[@]}"; do
        runs=20000
        [ "$cible" = texte ] && runs=4000 # exact writing of every exponent is slow
        echo "== fuzz_$cible : $runs exécutions"
        lancer smoke "$cible" -runs=$runs -max_len=4096
    done
else
    secondes=60
    if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
        secondes=$1
        shift
    fi
    cibles=("$@")
    [ ${#cibles[@]} -eq 0 ] && cibles=("${tous[@]}")
    processus=${GE_FUZZ_PROCESSUS:-1}
    source scripts/deps.sh
    ge_installer "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_TESTS[@]}"
    cmake --preset fuzz || exit 1
    cmake --build --preset fuzz -- -j"$(nproc)" || exit 1
    for cible in "${cibles[@]}"; do
        echo "== fuzz_$cible : ${secondes} s, $processus processus"
        options=(-max_total_time="$secondes" -max_len=8192)
        if [ "$processus" -gt 1 ]; then
            # Fork mode ignores slow inputs and memory exhaustion unless told.
            options+=(-fork="$processus" -ignore_timeouts=0 -ignore_ooms=0 -ignore_crashes=0)
        fi
        lancer fuzz "$cible" "${options[@]}"
    done
fi

echo "== bilan"
printf '%s\n' "${resultats[@]}"
if [ "$echecs" -gt 0 ]; then
    echo "$echecs cible(s) ont trouvé quelque chose"
    exit 1
fi
