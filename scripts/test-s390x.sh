#!/bin/bash
# Cross-builds the model and its tests (the exact reference and the property
# tests among them; no Qt) for s390x, a big-endian processor, and runs them
# under qemu-user. Ends with CTest's summary.
#
# Multiarch cannot install libc6:s390x here: it must be the very version of
# the host's C library, whose security update Debian builds for no s390x. So
# the cross compiler's own C and C++ libraries are used, and Debian's s390x
# ICU, GMP and GoogleTest packages are fetched by an apt of their own (the
# machine's sources, s390x lists only, its state under build/s390x-apt) and
# unpacked into the private root build/s390x-racine; dpkg is not touched.
#
# GE_TACHES=<n> sets the build and test jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ge_installer "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_TESTS[@]}" "${GE_PAQUETS_S390X[@]}"

jobs=${GE_TACHES:-$(nproc)}
apt_prive=$PWD/build/s390x-apt
racine=$PWD/build/s390x-racine

# The private root, made again whenever its package list changes.
if [ "$(cat "$racine/.paquets" 2>/dev/null)" != "${GE_PAQUETS_RACINE_S390X[*]}" ]; then
    options=(-o APT::Architecture=s390x -o APT::Architectures=s390x
        -o Dir::State::Lists="$apt_prive/listes" -o Dir::State::Status="$apt_prive/status"
        -o Dir::Cache="$apt_prive/cache" -o Debug::NoLocking=1)
    # As root, apt would hand the download to its own user, who cannot
    # write under build/.
    [ "$(id -u)" -eq 0 ] && options+=(-o APT::Sandbox::User=root)
    rm -rf --one-file-system "$apt_prive" "$racine"
    mkdir -p "$apt_prive/listes/partial" "$apt_prive/cache/archives/partial" "$apt_prive/paquets"
    : >"$apt_prive/status"
    echo "Racine s390x : ${GE_PAQUETS_RACINE_S390X[*]}"
    apt-get "${options[@]}" update -q
    (cd "$apt_prive/paquets" && apt-get "${options[@]}" download -q "${GE_PAQUETS_RACINE_S390X[@]}")
    for paquet in "$apt_prive"/paquets/*.deb; do
        dpkg-deb -x "$paquet" "$racine"
    done
    echo "${GE_PAQUETS_RACINE_S390X[*]}" >"$racine/.paquets"
fi

cmake --preset s390x
cmake --build --preset s390x --parallel "$jobs"
# What runs under qemu must be big-endian s390x code.
file -L build/s390x/tests/model/tests_modele | grep -q 'MSB.*S/390' || {
    echo "build/s390x/tests/model/tests_modele n'est pas un programme s390x"
    exit 1
}
ctest --preset s390x --parallel "$jobs"
