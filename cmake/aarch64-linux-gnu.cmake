# Cross build for 64-bit ARM Linux on a Debian x86-64 machine, against the
# arm64 packages Debian's multiarch installs beside the host's own
# (scripts/test-aarch64.sh installs them). Programs built here, the tests
# among them, run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Multiarch puts the arm64 libraries and their CMake packages in
# /usr/lib/aarch64-linux-gnu of the host's own root, so no sysroot is set;
# the architecture directory above is what steers every find_* there.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# Qt's code generators (moc, uic, rcc) come from the host's Qt packages.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# The program loader and the libraries are where multiarch put them, so
# qemu needs no prefix. CTest runs every test, and GoogleTest's discovery,
# through it.
find_program(GE_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${GE_QEMU_AARCH64})
