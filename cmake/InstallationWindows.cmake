# The Windows edition's installed folder, as the installer and the portable
# zip lay it out and the user runs it: the program at its root with the DLLs
# it loads beside it (Windows looks there first), Qt's plugins and French
# texts below, and a qt.conf that points Qt at them from wherever the folder
# is put.
install(TARGETS gestion-entreprise RUNTIME DESTINATION .)
foreach(module Core Gui Widgets)
    install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
endforeach()
# The C++ runtime Qt and the program share.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE chemin OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${chemin}" OR NOT EXISTS "${chemin}")
        message(FATAL_ERROR "${dll} introuvable auprès de ${CMAKE_CXX_COMPILER}")
    endif()
    install(FILES ${chemin} DESTINATION .)
endforeach()
# The window on the Windows desktop and its Windows 11 and Vista looks; the
# offscreen platform serves only the tests. Taken from Qt's plugin folder:
# Debian's Qt leaves its plugins' CMake targets out unless asked.
set(GE_PLUGINS_QT ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
foreach(plugin platforms/qwindows.dll styles/qmodernwindowsstyle.dll)
    if(NOT EXISTS ${GE_PLUGINS_QT}/${plugin})
        message(FATAL_ERROR "${GE_PLUGINS_QT}/${plugin} : Qt pour Windows sans ce module")
    endif()
    get_filename_component(dossier ${plugin} DIRECTORY)
    install(FILES ${GE_PLUGINS_QT}/${plugin} DESTINATION plugins/${dossier})
endforeach()
install(FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_fr.qm
        DESTINATION translations)
install(FILES ${PROJECT_SOURCE_DIR}/data/windows/qt.conf DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
