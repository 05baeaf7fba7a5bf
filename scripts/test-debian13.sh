#!/bin/bash
# Runs the whole suite on Debian 13 (trixie), from any Debian machine: in a
# Debian 13 root made from the package registry (scripts/racines.sh keeps it
# in a cache outside the source tree), with this tree mounted read-only and
# build/debian13/ as the root's build folder, the same ./scripts/test.sh,
# the accessibility check against the default and sanitize builds, the
# Debian 13 package, left in build/debian13/package/, and the aarch64 cross
# build with its suite under Debian 13's qemu-user (scripts/test-aarch64.sh).
#   scripts/test-debian13.sh            all of it
#   scripts/test-debian13.sh COMMANDE   a command line of its own, run in the
#       tree inside the root (./scripts/bench.sh, say)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/racines.sh
ge_installer "${GE_PAQUETS_RACINES[@]}"
if [ "$(id -u)" -ne 0 ]; then
    echo "Une racine Debian se construit et s'utilise en root : relancez avec sudo"
    exit 1
fi

# The root holds every package the scripts run in it need, so that nothing
# is fetched while they run: under Debian 13's names, the arm64 ones beside
# the machine's own.
mapfile -t paquets < <(GE_DEBIAN=13 bash -c 'source scripts/deps.sh && printf "%s\n" \
    "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_TESTS[@]}" "${GE_PAQUETS_WAYLAND[@]}" \
    "${GE_PAQUETS_CAPTURE[@]}" "${GE_PAQUETS_ACCESSIBILITE[@]}" "${GE_PAQUETS_BENCH[@]}" \
    "${GE_PAQUETS_AARCH64[@]}"' |
    sort -u)
archive=$(ge_racine debian13 trixie "${paquets[@]}")

commande=${1:-"./scripts/test.sh && ./scripts/accessibilite.sh \
&& ./scripts/accessibilite.sh --sanitize && ./scripts/package.sh && ./scripts/test-aarch64.sh"}
# The read-only tree must already hold the folder the build one is bound on.
mkdir -p build/debian13
echo "== Debian 13 : $commande"
ge_dans_racine "$archive" --lier-ro "$PWD" /projet --lier "$PWD/build/debian13" /projet/build \
    -- "$commande"
