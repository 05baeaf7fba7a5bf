#!/bin/bash
# Cross-builds the whole project for aarch64 (64-bit ARM): model, window and
# every test, against Debian's arm64 packages installed beside the machine's
# own (multiarch), and runs the full test suite under qemu-user, the window
# tests on the offscreen platform. Ends with CTest's summary.
#
# Under qemu-user 7 (Debian 12's 7.2) the suite leaves out, by label, only
# what cannot run there:
#   child_process  tests whose program starts another (the fatal-error
#                  children, the clipboard's other owner, the keypad test's
#                  setxkbmap, the Wayland compositor's screenshot), as Qt
#                  cannot start a process there: it rejects clone with
#                  CLONE_PIDFD, which qemu 8.0 takes.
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
version_qemu=$(qemu-aarch64 --version | sed -n '1s/^qemu-aarch64 version \([0-9]*\)\..*/\1/p')
preset_tests=aarch64
if [ "${version_qemu:-0}" -lt 8 ]; then
    preset_tests=aarch64-qemu7
fi
echo "== qemu-aarch64 ${version_qemu:-?} : tests du preset $preset_tests"
ctest --preset "$preset_tests" --parallel "$jobs"
