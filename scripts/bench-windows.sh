#!/bin/bash
# Runs the Windows edition's benchmarks under Wine, each figure beside its
# reference measured in the same run, medians of repetitions, as
# scripts/bench.sh does on Linux, with Google Benchmark built for Windows
# from Debian's source (scripts/benchmark-windows.sh):
#   scripts/bench-windows.sh            everything below
#   scripts/bench-windows.sh modele     text to amount against mingw-w64's
#                                       strtold, the N-th subsidiary
#   scripts/bench-windows.sh listes     list box refill against QListView
#   scripts/bench-windows.sh demarrage  start-up to the first painted frame
#                                       against a window with one label
# Built where and as scripts/test-windows.sh builds the Windows edition (in a
# Debian 13 root on Debian 12). GE_BENCH_REPETITIONS (default 9) and
# GE_BENCH_LANCEMENTS (default 61) as for scripts/bench.sh. Everything runs
# under LANG=fr_FR.UTF-8, which Wine turns into a French user's settings.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

if [ -z "${GE_QT_WINDOWS:-}" ]; then
    # A Debian root starts its command with an environment of its own.
    exec scripts/test-windows.sh env GE_BENCH_REPETITIONS="${GE_BENCH_REPETITIONS:-9}" \
        GE_BENCH_LANCEMENTS="${GE_BENCH_LANCEMENTS:-61}" ./scripts/bench-windows.sh "$@"
fi
ge_locale fr_FR.UTF-8
# The libraries the Windows build was configured against, and Google
# Benchmark beside them.
prefixes=$(sed -n 's/^GE_PREFIXES_WINDOWS:[A-Z]*=//p' "$GE_CONSTRUCTION_WINDOWS/CMakeCache.txt")
dll=$(sed -n 's/^GE_DOSSIERS_DLL_WINDOWS:[A-Z]*=//p' "$GE_CONSTRUCTION_WINDOWS/CMakeCache.txt")
benchmark=$(scripts/benchmark-windows.sh)
cmake --preset windows-bench -DGE_PREFIXES_WINDOWS="$prefixes;$benchmark" \
    -DGE_DOSSIERS_DLL_WINDOWS="$dll" >/dev/null
nice cmake --build --preset windows-bench --parallel "${GE_TACHES:-$(nproc)}" >/dev/null

quoi=${1:-tout}
repetitions=${GE_BENCH_REPETITIONS:-9}
lancements=${GE_BENCH_LANCEMENTS:-61}
construction=$PWD/build/windows-bench
bin=$construction/bench
wine=$construction/lancer-wine.sh

while IFS= read -r variable; do
    unset "$variable"
done < <(env | grep -o '^LC_[A-Z_]*' || true)
export LANG=fr_FR.UTF-8
objectifs=$(mktemp)
export GE_BENCH_OBJECTIFS=$objectifs
trap 'rm -f "$objectifs"' EXIT

# The windows drawn on Wine's own windows platform, through Wine's X11 driver
# on a virtual X display, as a user's would be (the offscreen platform of Qt
# for Windows finds no fonts); the wrapper hands Qt's variables on to Wine.
export QT_QPA_PLATFORM=windows
# shellcheck disable=SC2016
xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" bash -euc '
    quoi=$1 wine=$2 bin=$3 repetitions=$4 lancements=$5
    "$wine" --preparer
    case "$quoi" in tout | modele)
        "$wine" "$bin/bench_modele.exe" --benchmark_repetitions="$repetitions" \
            --benchmark_filter="montant|strtold|filiale|octets"
        ;;
    esac
    case "$quoi" in tout | listes)
        "$wine" "$bin/bench_listes.exe" --benchmark_repetitions="$repetitions"
        ;;
    esac
    case "$quoi" in tout | demarrage)
        "$wine" "$bin/bench_demarrage.exe" "$lancements"
        ;;
    esac
' bash "$quoi" "$wine" "$bin" "$repetitions" "$lancements"

if [ -s "$objectifs" ]; then
    echo
    echo "Objectifs de ce lancement (rapport, plafond, verdict, figure)"
    cat "$objectifs"
fi
