# How CTest runs the Windows build's programs on Linux: under Wine, through
# a wrapper made here, in a Wine prefix of the build's own made fresh when a
# CTest run starts (not for each test), its server and services started
# then once and kept while the run lasts, so that a test program starts in
# a twentieth of a second rather than in nearly three.

# Debian's wine64 loader itself: the `wine` script in front of it warns on
# every start when the 32-bit half is not installed.
find_program(GE_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(GE_WINE NAMES wine64 wine REQUIRED)
get_filename_component(_ge_dossier_wine "${GE_WINE}" DIRECTORY)
find_program(GE_WINESERVER NAMES wineserver64 wineserver HINTS "${_ge_dossier_wine}" REQUIRED)

# The folders Windows looks the programs' DLLs up in: the C++ runtime's, and
# whatever else the build adds (Qt's bin folder).
set(_ge_dll_runtime "")
foreach(_ge_dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_ge_dll}
        OUTPUT_VARIABLE _ge_chemin OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${_ge_chemin}" OR NOT EXISTS "${_ge_chemin}")
        message(FATAL_ERROR "${_ge_dll} introuvable auprès de ${CMAKE_CXX_COMPILER}")
    endif()
    get_filename_component(_ge_chemin "${_ge_chemin}" DIRECTORY)
    get_filename_component(_ge_chemin "${_ge_chemin}" REALPATH)
    list(APPEND _ge_dll_runtime "${_ge_chemin}")
endforeach()
list(REMOVE_DUPLICATES _ge_dll_runtime)
set(GE_DLL_RUNTIME_WINDOWS "${_ge_dll_runtime}" CACHE INTERNAL "Folders of the C++ runtime's DLLs")
set(GE_DOSSIERS_DLL_WINDOWS "" CACHE STRING
    "More folders (Linux paths) where Windows programs under test find their DLLs")

# Wine's drive Z: is the Linux root, so a Linux path is a Windows one there.
set(_ge_chemin_wine "")
foreach(_ge_dossier IN LISTS GE_DLL_RUNTIME_WINDOWS GE_DOSSIERS_DLL_WINDOWS)
    string(REPLACE "/" "\\" _ge_dossier "Z:${_ge_dossier}")
    string(APPEND _ge_chemin_wine "${_ge_chemin_wine_sep}${_ge_dossier}")
    set(_ge_chemin_wine_sep ";")
endforeach()

set(GE_PREFIXE_WINE "${CMAKE_BINARY_DIR}/wine")
set(GE_POLICES_WINE /usr/share/wine/fonts)
set(GE_WINE_CHEMIN_DLL "${_ge_chemin_wine}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/lancer-wine.sh.in ${CMAKE_BINARY_DIR}/lancer-wine.sh
    @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
# One program, no arguments: the child-process tests start it the same way.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/lancer-wine.sh)

# CTest reads this file before any test, and before GoogleTest's discovery
# runs the programs: the prefix is made there, once per run.
file(WRITE ${CMAKE_BINARY_DIR}/prefixe-wine.cmake
    "execute_process(COMMAND \"${CMAKE_BINARY_DIR}/lancer-wine.sh\" --preparer\n"
    "    RESULT_VARIABLE resultat)\n"
    "if(NOT resultat EQUAL 0)\n"
    "    message(FATAL_ERROR \"Préfixe Wine ${GE_PREFIXE_WINE} : échec (\${resultat})\")\n"
    "endif()\n")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
    ${CMAKE_BINARY_DIR}/prefixe-wine.cmake)
