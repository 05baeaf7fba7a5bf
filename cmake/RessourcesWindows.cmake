# The program file's Windows resources: the icon Explorer, the taskbar and the
# Start menu show, the version information its properties and the installed
# programs list show, and the manifest that sets how Windows runs it.
enable_language(RC)

set(GE_ICONE_WINDOWS ${PROJECT_BINARY_DIR}/GestionEntreprise.ico)
ge_icone_windows(${GE_ICONE_WINDOWS})

# The publisher is the developer the metainfo names.
file(READ ${PROJECT_SOURCE_DIR}/data/fr.talbrec.GestionEntreprise.metainfo.xml GE_METAINFO)
string(REGEX MATCH "<developer[^>]*>[ \n]*<name>([^<]*)</name>" _ "${GE_METAINFO}")
set(GE_EDITEUR ${CMAKE_MATCH_1})
string(REGEX MATCH "<name>([^<]*)</name>" _ "${GE_METAINFO}")
set(GE_NOM_PRODUIT ${CMAKE_MATCH_1})
if(NOT GE_EDITEUR OR NOT GE_NOM_PRODUIT)
    message(FATAL_ERROR "La metainfo ne donne pas le nom du programme et de son développeur")
endif()
string(REGEX MATCH "<id>([^<]*)</id>" _ "${GE_METAINFO}")
set(GE_ID_APPLICATION ${CMAKE_MATCH_1})
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE GE_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)

set(GE_MANIFESTE ${PROJECT_SOURCE_DIR}/data/windows/GestionEntreprise.manifest)
set(GE_RESSOURCES ${PROJECT_BINARY_DIR}/GestionEntreprise.rc)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/GestionEntreprise.rc.in ${GE_RESSOURCES} @ONLY)
# The resource compiler reads the icon and the manifest, which it cannot tell.
set_source_files_properties(${GE_RESSOURCES} PROPERTIES
    OBJECT_DEPENDS "${GE_ICONE_WINDOWS};${GE_MANIFESTE}")
target_sources(gestion-entreprise PRIVATE ${GE_RESSOURCES} ${GE_ICONE_WINDOWS})

# The same names and version for the installer (scripts/package-windows.sh).
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/Produit.nsh.in
               ${PROJECT_BINARY_DIR}/Produit.nsh @ONLY)
