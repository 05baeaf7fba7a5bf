#!/bin/bash
# Builds the Debian package into build/package/ (gestion-entreprise_*.deb):
#   scripts/package.sh          for this machine's architecture
#   scripts/package.sh arm64    for 64-bit ARM, cross-built against Debian's
#                               arm64 packages (multiarch), into build/package-arm64/
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

architecture=${1:-$(dpkg --print-architecture)}
if [ "$architecture" = "$(dpkg --print-architecture)" ]; then
    preset=package
    ge_installer "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_TESTS[@]}"
elif [ "$architecture" = arm64 ]; then
    preset=package-arm64
    ge_ajouter_architecture arm64
    ge_installer "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_TESTS[@]}" "${GE_PAQUETS_AARCH64[@]}"
else
    echo "Architecture non prise en charge : $architecture (ni $(dpkg --print-architecture) ni arm64)"
    exit 2
fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
cpack --preset "$preset"
echo
echo "Paquet prêt :"
ls -1 "$PWD/build/$preset/gestion-entreprise_"*"_$architecture.deb"
