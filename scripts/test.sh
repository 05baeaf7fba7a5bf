#!/bin/bash
# Builds everything and runs every test headless; ends with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ge_installer "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_TESTS[@]}" "${GE_PAQUETS_WAYLAND[@]}"

# The gates first, as they fail fastest: every tracked C++ file must be as
# clang-format writes it under the committed .clang-format, every shell script
# pass shellcheck, the Python test clients black and flake8, and the CMake files
# cmake-lint (.cmake-format.py). Debian 12's tools are the ones that decide:
# Debian 13's clang-format 19 lays out some code otherwise, and the two would
# fight, so there the gates are left to Debian 12's run.
if [ "$GE_DEBIAN" -ne 12 ]; then
    echo "Mise en forme et vérifications non faites : ce sont les outils de Debian 12 qui en décident"
else
    ge_installer "${GE_PAQUETS_VERIFICATIONS[@]}"
    # ge_fichiers MOTIF...: the tracked files (every file outside build/ when
    # this is no git checkout) whose path matches one of the patterns.
    ge_fichiers() {
        if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
            git ls-files "$@"
        else
            local motif
            for motif in "$@"; do
                find . -path ./build -prune -o -type f -path "./$motif" -print
            done | sed 's|^\./||' | sort -u
        fi
    }
    mapfile -t sources < <(ge_fichiers '*.cpp' '*.h')
    if ! clang-format --dry-run -Werror "${sources[@]}"; then
        echo "Mise en forme à corriger : clang-format -i sur les fichiers ci-dessus"
        exit 1
    fi
    mapfile -t scripts < <(ge_fichiers '*.sh' '.ci/run')
    if ! shellcheck -x "${scripts[@]}"; then
        echo "Scripts à corriger : shellcheck ci-dessus"
        exit 1
    fi
    # cmake-lint's settings are Python too, but run inside cmake-lint.
    mapfile -t clients < <(ge_fichiers '*.py' | grep -vx '.cmake-format.py')
    if ! black --check --quiet "${clients[@]}"; then
        echo "Mise en forme des clients Python à corriger : black sur les fichiers ci-dessus"
        exit 1
    fi
    if ! flake8 "${clients[@]}"; then
        echo "Clients Python à corriger : flake8 ci-dessus"
        exit 1
    fi
    mapfile -t listes < <(ge_fichiers 'CMakeLists.txt' '*/CMakeLists.txt' '*.cmake')
    if ! cmake-lint --suppress-decorations -c .cmake-format.py "${listes[@]}"; then
        echo "Fichiers CMake à corriger : cmake-lint ci-dessus"
        exit 1
    fi
fi

# The default and sanitize presets build with warnings as errors: a compiler
# warning fails the run.
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# The whole suite, as users build it.
cmake --preset default
cmake --build --preset default
ctest --preset default --parallel "$jobs"

# The number rules, their tests and the model's again on the portable 128-bit
# words, as a compiler without a 128-bit integer builds them (no window).
cmake --preset portable128
cmake --build --preset portable128
ctest --preset portable128 --parallel "$jobs"

# A short fixed run of every fuzz target (the `fuzz` preset, clang) keeps them
# building and passing; the sanitize build below needs none, as the targets
# carry the sanitizers already.
./scripts/fuzz.sh --smoke

# The whole suite again under AddressSanitizer, UndefinedBehaviorSanitizer
# and LeakSanitizer: a memory or undefined-behaviour fault fails the run.
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize --parallel "$jobs"
