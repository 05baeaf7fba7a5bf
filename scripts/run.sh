#!/bin/bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ge_installer "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_TESTS[@]}"

cmake --preset default >/dev/null
cmake --build --preset default --target gestion-entreprise
exec ./build/default/gestion-entreprise
