# The Debian package: `cpack` on a configured build (scripts/package.sh does
# it all from a fresh clone). Its dependencies are read off the installed
# binary by dpkg-shlibdeps, so the Qt and ICU versions it was linked against
# are the ones the package asks for.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gestion-entreprise)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# 1.0.0~deb12 or 1.0.0~deb13: the release it is made for (data/CMakeLists.txt).
set(CPACK_DEBIAN_PACKAGE_VERSION ${GE_VERSION_PAQUET})
set(CPACK_PACKAGE_VENDOR "Talbrec")
set(CPACK_PACKAGE_CONTACT "Équipe Gestion Entreprise Talbrec <dev@talbrec.fr>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "keeps a company's subsidiaries and employees and computes their salaries")
# Debian shows the summary as the first line and these lines beneath it.
set(CPACK_PACKAGE_DESCRIPTION
    "A one-window desktop application, in French, that keeps the staff of one
company: its subsidiaries, each with a location and a seniority rate, and
the employees of each subsidiary (office employees, executives and
salespeople), whose monthly salary it computes exactly and shows beside
their names. Figures are typed and shown with the decimal separator of the
user's locale.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_INSTALL_DIRECTORY gestion-entreprise)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack names the build machine's architecture; a cross build's package is
# for the target's, the Debian name of the toolchain's architecture triplet.
if(CMAKE_CROSSCOMPILING)
    execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
                    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
# Loaded at run time, so no linker sees them: Qt's own French texts (the
# buttons of the error box, the edit boxes' menu) and the SVG icon engine
# that draws the window's icon (packaged apart from the SVG library from
# Debian 13 on); the native Wayland window where a Wayland desktop runs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, libqt6svg6")
if(GE_DEBIAN GREATER_EQUAL 13)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-svg-plugins")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://talbrec.fr/gestion-entreprise/")

include(CPack)
