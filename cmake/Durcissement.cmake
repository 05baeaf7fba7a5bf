# Debian's hardening flags, as dpkg-buildflags gives them for this release
# and the target's architecture with every hardening feature on: fortified
# C library calls, the stack protector and stack clash protection, read-only
# relocations bound at start (relro, now), and a position-independent
# program (the compiler's default on Debian). The optimisation and debug
# flags stay the build type's. None of them touches floating point: the
# number rules keep their own flags.

find_program(GE_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

set(GE_ENV_BUILDFLAGS DEB_BUILD_MAINT_OPTIONS=hardening=+all)
if(CMAKE_CROSSCOMPILING)
    execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
                    OUTPUT_VARIABLE GE_ARCH_DEBIAN OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND GE_ENV_BUILDFLAGS DEB_HOST_ARCH=${GE_ARCH_DEBIAN})
endif()

function(ge_buildflags variable sortie)
    # From the source tree, which the flags' file prefix map names, however
    # the configuration is started.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${GE_ENV_BUILDFLAGS}
                            ${GE_DPKG_BUILDFLAGS} --get ${variable}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE drapeaux OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(drapeaux UNIX_COMMAND "${drapeaux}")
    list(FILTER drapeaux EXCLUDE REGEX "^-(g|O[0-9s]?)$")
    set(${sortie} ${drapeaux} PARENT_SCOPE)
endfunction()

ge_buildflags(CPPFLAGS GE_DURCI_CPP)
ge_buildflags(CXXFLAGS GE_DURCI_CXX)
ge_buildflags(LDFLAGS GE_DURCI_LD)
# Control-flow protection on x86 (CET), which Debian 13's dpkg gives and
# Debian 12's does not yet, though its compiler has it.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$"
   AND NOT GE_DURCI_CXX MATCHES "-fcf-protection")
    list(APPEND GE_DURCI_CXX -fcf-protection)
endif()
message(STATUS "Durcissement : ${GE_DURCI_CPP} ${GE_DURCI_CXX} ; édition de liens : ${GE_DURCI_LD}")
add_compile_options(${GE_DURCI_CPP} ${GE_DURCI_CXX})
add_link_options(${GE_DURCI_LD})
