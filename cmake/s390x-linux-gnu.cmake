# Cross build for IBM Z (s390x, big-endian) Linux on a Debian x86-64
# machine, for the model and its tests (no Qt). The cross compiler brings its
# own C and C++ libraries; ICU, GMP and GoogleTest are Debian's s390x packages
# unpacked into a private root (scripts/test-s390x.sh makes it), because
# multiarch cannot install libc6:s390x beside the host's C library. Programs
# built here, the tests among them, run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_LIBRARY_ARCHITECTURE s390x-linux-gnu)

set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)

set(GE_RACINE_S390X "${CMAKE_CURRENT_LIST_DIR}/../build/s390x-racine" CACHE PATH
    "Private root holding the unpacked s390x ICU, GMP and GoogleTest packages")
get_filename_component(GE_RACINE_S390X "${GE_RACINE_S390X}" ABSOLUTE)

# Libraries, headers and CMake packages come from the private root only; the
# build tools are the host's.
set(CMAKE_FIND_ROOT_PATH ${GE_RACINE_S390X})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} ${GE_RACINE_S390X}/usr/lib/s390x-linux-gnu/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${GE_RACINE_S390X})
# The private root's headers as a multiarch system has them, the
# architecture's own directory (gmp.h) first.
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES
    ${GE_RACINE_S390X}/usr/include/s390x-linux-gnu ${GE_RACINE_S390X}/usr/include)
# ICU's libraries need each other: the linker finds them there too.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${GE_RACINE_S390X}/usr/lib/s390x-linux-gnu")

# The program loader and the C library are the cross toolchain's, under its
# own prefix; the private root's libraries are on the guest's library path
# (ICU's need each other, which a program's own run path does not cover).
# CTest runs every test, and GoogleTest's discovery, through qemu.
find_program(GE_QEMU_S390X qemu-s390x REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${GE_QEMU_S390X} -L /usr/s390x-linux-gnu
    -E LD_LIBRARY_PATH=${GE_RACINE_S390X}/usr/lib/s390x-linux-gnu)
