#!/bin/bash
# Builds everything and runs every test headless; ends with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ge_installer "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_TESTS[@]}"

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
