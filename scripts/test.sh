#!/bin/bash
# Builds everything and runs every test headless; ends with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ge_installer "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_TESTS[@]}" "${GE_PAQUETS_WAYLAND[@]}"

# Formatting first, as it fails fastest: every tracked C++ file must be as
# clang-format writes it under the committed .clang-format. Debian 12's
# clang-format 14 is the one that decides: Debian 13's clang-format 19 lays
# out some code otherwise, and the two would fight, so there the check is
# left to Debian 12's run.
if [ "$GE_DEBIAN" -ne 12 ]; then
    echo "Mise en forme non vérifiée : c'est le clang-format de Debian 12 qui en décide"
else
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        mapfile -t sources < <(git ls-files '*.cpp' '*.h')
    else
        mapfile -t sources < <(find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print)
    fi
    if ! clang-format --dry-run -Werror "${sources[@]}"; then
        echo "Mise en forme à corriger : clang-format -i sur les fichiers ci-dessus"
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

# The whole suite again under AddressSanitizer, UndefinedBehaviorSanitizer
# and LeakSanitizer: a memory or undefined-behaviour fault fails the run.
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize --parallel "$jobs"
