#!/bin/bash
# Builds the Debian package into build/package/ (gestion-entreprise_*.deb).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ge_installer "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_TESTS[@]}"

cmake --preset package >/dev/null
cmake --build --preset package
cpack --preset package
echo
echo "Paquet prêt / package ready:"
ls -1 "$PWD"/build/package/gestion-entreprise_*.deb
