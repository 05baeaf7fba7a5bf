#!/bin/bash
# Cross-builds the whole project for aarch64 (64-bit ARM): model, window and
# every test, against Debian's arm64 packages installed beside the machine's
# own (multiarch), and runs the full test suite under qemu-user, the window
# tests on the offscreen platform. Ends with CTest's summary.
#
# The suite leaves out, by label, only what cannot run there:
#   fuzz           the fuzz smoke run builds host clang and libFuzzer targets,
#                  which the x86-64 suite runs;
#   child_process  tests whose program starts another (the fatal-error
#                  children, the Wayland compositor's screenshot): Qt cannot
#                  start a process under Debian 12's qemu-user 7.2, which
#                  rejects clone with CLONE_PIDFD.
# GE_TACHES=<n> sets the build and test jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ge_ajouter_architecture arm64
ge_installer "${GE_PAQUETS_PROGRAMME[@]}" "${GE_PAQUETS_TESTS[@]}" "${GE_PAQUETS_AARCH64[@]}"

export QT_QPA_PLATFORM=offscreen
jobs=${GE_TACHES:-$(nproc)}

cmake --preset aarch64
cmake --build --preset aarch64 --parallel "$jobs"
# What runs under qemu must be aarch64 code, not the host's.
file -L build/aarch64/gestion-entreprise | grep -q 'ARM aarch64' || {
    echo "build/aarch64/gestion-entreprise n'est pas un programme aarch64"
    exit 1
}
ctest --preset aarch64 --parallel "$jobs"
