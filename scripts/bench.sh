#!/bin/bash
# Builds the `bench` preset (optimised) and runs every benchmark, each figure
# beside its reference measured in the same run, medians of repetitions:
#   scripts/bench.sh            everything
#   scripts/bench.sh modele     number texts and list growth only
#   scripts/bench.sh etendu     the software extended type against long double only
#   scripts/bench.sh listes     list box refill only
#   scripts/bench.sh memoire    memory with 100 000 employees only
#   scripts/bench.sh saisie     edit boxes: memory after huge pastes (also from
#                               an X clipboard), time of each action
#   scripts/bench.sh demarrage  start-up only, offscreen, on an X server and on a
#                               headless Wayland compositor
#   scripts/bench.sh --durcissement [GROUPE]
#                               the same, each group run twice in turn: built
#                               without Debian's hardening flags (in
#                               build/bench-non-durci), then with them as the
#                               package is
# GE_BENCH_REPETITIONS (default 9) and GE_BENCH_LANCEMENTS (default 61) set
# the repetitions of the timed cases and the rounds of start-ups (each round
# launches the program and its references once, one after the other; 61
# rounds keep the start-up ratio within about ±0.02 from run to run, in a few
# seconds per platform).
# Everything runs under LANG=fr_FR.UTF-8, a French user's settings. Every
# figure that has a goal is printed again at the end, beside its goal.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ge_installer "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_BENCH[@]}"
ge_locale fr_FR.UTF-8

durcissement=false
if [ "${1:-}" = --durcissement ]; then
    durcissement=true
    shift
fi
cmake --preset bench >/dev/null
cmake --build --preset bench -- -j"$(nproc)" >/dev/null
# The variants measured, each as its label and its programs' folder.
variantes=("durci" "build/bench/bench")
if $durcissement; then
    cmake --preset bench -B build/bench-non-durci -DGE_DURCIR=OFF >/dev/null
    cmake --build build/bench-non-durci -- -j"$(nproc)" >/dev/null
    variantes=("non durci" "build/bench-non-durci/bench" "${variantes[@]}")
fi

quoi=${1:-tout}
repetitions=${GE_BENCH_REPETITIONS:-9}
lancements=${GE_BENCH_LANCEMENTS:-61}

while IFS= read -r variable; do
    unset "$variable"
done < <(env | grep -o '^LC_[A-Z_]*' || true)
export LANG=fr_FR.UTF-8

# What the run starts, stopped and removed on the way out.
serveur_x=""
compositeur=""
dossier_runtime=""
objectifs=$(mktemp)
export GE_BENCH_OBJECTIFS=$objectifs
nettoyer() {
    for serveur in "$serveur_x" "$compositeur"; do
        if [ -n "$serveur" ]; then
            kill "$serveur" 2>/dev/null || true
            wait "$serveur" 2>/dev/null || true
        fi
    done
    if [ -n "$dossier_runtime" ]; then
        rm -rf --one-file-system "$dossier_runtime"
    fi
    rm -f "$objectifs"
}
trap nettoyer EXIT
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    dossier_runtime=$(mktemp -d)
    chmod 700 "$dossier_runtime"
    export XDG_RUNTIME_DIR=$dossier_runtime
fi

# A virtual X server that stays up between clients: without -noreset it
# resets after each program's last window, which adds to every launch. Sets
# affichage_x to its display.
affichage_x=""
demarrer_serveur_x() {
    if [ -n "$affichage_x" ]; then
        return 0
    fi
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

# A headless Wayland compositor (weston, drawing in memory) of this run's own.
# Sets socket_wayland to its socket; fails where weston or Qt's Wayland
# plugin is missing.
socket_wayland=""
demarrer_compositeur() {
    if [ -n "$socket_wayland" ]; then
        return 0
    fi
    local plugins
    plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || true)
    if ! command -v weston >/dev/null 2>&1 ||
        ! compgen -G "${plugins:-/nonexistent}/platforms/libqwayland-*.so" >/dev/null; then
        echo "weston ou le greffon Wayland de Qt manque : démarrage sous Wayland non mesuré" >&2
        return 1
    fi
    local socket=ge-bench-wayland-$$
    weston --backend=headless-backend.so --use-pixman --no-config --idle-time=0 \
        --socket="$socket" --width=1280 --height=800 </dev/null >/dev/null 2>&1 &
    compositeur=$!
    for _ in $(seq 100); do
        if [ -S "$XDG_RUNTIME_DIR/$socket" ]; then
            socket_wayland=$socket
            return 0
        fi
        sleep 0.1
    done
    echo "weston n'a pas démarré" >&2
    return 1
}

# Runs the group for each variant in turn, its goals marked with the
# variant's label where there are two.
variante() {
    local groupe=$1 i
    for ((i = 0; i < ${#variantes[@]}; i += 2)); do
        bin=${variantes[i + 1]}
        if [ "${#variantes[@]}" -gt 2 ]; then
            echo "== $groupe, ${variantes[i]}"
            echo "-- ${variantes[i]}" >>"$objectifs"
        fi
        "mesurer_$groupe"
    done
}

# The list and memory figures are drawn on the offscreen platform.
mesurer_modele() { "$bin/bench_modele" --benchmark_repetitions="$repetitions"; }
mesurer_etendu() { "$bin/bench_etendu" --benchmark_repetitions="$repetitions"; }
mesurer_listes() {
    QT_QPA_PLATFORM=offscreen "$bin/bench_listes" --benchmark_repetitions="$repetitions"
}
mesurer_memoire() {
    QT_QPA_PLATFORM=offscreen "$bin/bench_memoire" 100000
    QT_QPA_PLATFORM=offscreen "$bin/bench_memoire_fenetre" 100000
}
mesurer_saisie() {
    QT_QPA_PLATFORM=offscreen "$bin/bench_saisie" "$repetitions"
    # A clipboard that another X client holds, fetched for real.
    demarrer_serveur_x
    DISPLAY=$affichage_x QT_QPA_PLATFORM=xcb "$bin/bench_saisie" collage-x 50
}
mesurer_demarrage() {
    QT_QPA_PLATFORM=offscreen "$bin/bench_demarrage" "$lancements"
    demarrer_serveur_x
    DISPLAY=$affichage_x QT_QPA_PLATFORM=xcb "$bin/bench_demarrage" "$lancements"
    if demarrer_compositeur; then
        WAYLAND_DISPLAY=$socket_wayland QT_QPA_PLATFORM=wayland \
            "$bin/bench_demarrage" "$lancements"
    fi
}
for groupe in modele etendu listes memoire saisie demarrage; do
    case "$quoi" in tout | "$groupe") variante "$groupe" ;; esac
done

if [ -s "$objectifs" ]; then
    echo
    echo "Objectifs de ce lancement (rapport, plafond, verdict, figure)"
    cat "$objectifs"
fi
