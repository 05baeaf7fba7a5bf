# Cross build for 64-bit Windows on a Debian machine, with Debian's mingw-w64
# compilers in their POSIX-thread flavour (std::thread and the C++11 threads
# Qt needs). The C++ runtime stays in its DLLs (libstdc++-6, libgcc_s_seh-1,
# libwinpthread-1), installed beside the program: Qt's DLLs are built with the
# same compiler and must share one runtime with it, for exceptions and memory
# that cross between them. Programs built here, the tests among them, run
# under Wine (cmake/Wine.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The libraries built for Windows outside the tree (GMP, Qt), each in its own
# prefix: found there and in mingw's own root, never among the host's.
set(GE_PREFIXES_WINDOWS "" CACHE STRING
    "Prefixes of the libraries built for Windows (GMP, Qt), separated by semicolons")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GE_PREFIXES_WINDOWS)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${GE_PREFIXES_WINDOWS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads only those prefixes' files, so that the host's gmpxx.pc
# cannot stand in for the Windows one.
set(_ge_pkgconfig "")
foreach(_ge_prefixe IN LISTS GE_PREFIXES_WINDOWS)
    list(APPEND _ge_pkgconfig "${_ge_prefixe}/lib/pkgconfig")
endforeach()
if(_ge_pkgconfig)
    string(REPLACE ";" ":" _ge_pkgconfig "${_ge_pkgconfig}")
    set(ENV{PKG_CONFIG_LIBDIR} "${_ge_pkgconfig}")
else()
    set(ENV{PKG_CONFIG_LIBDIR} "/nonexistent")
endif()
unset(ENV{PKG_CONFIG_PATH})

# Qt's code generators (moc, uic, rcc) come from the build machine's Qt.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
