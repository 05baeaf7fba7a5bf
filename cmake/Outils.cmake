# How the build runs the drawing tools of outils/. Where the build machine
# can run the target's programs, itself or through the emulator that runs the
# tests, they are built with everything else; a Windows build builds them on
# their own beforehand, from the same folder, with the build machine's
# compiler and Qt, whose SVG reader draws the icon.
if(WIN32)
    include(ExternalProject)
    set(GE_OUTILS_HOTE ${PROJECT_BINARY_DIR}/outils-hote)
    ExternalProject_Add(outils_hote
        SOURCE_DIR ${PROJECT_SOURCE_DIR}/outils
        BINARY_DIR ${GE_OUTILS_HOTE}
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
        INSTALL_COMMAND ""
        # Its own build decides whether a tool is out of date.
        BUILD_ALWAYS ON
        BUILD_BYPRODUCTS ${GE_OUTILS_HOTE}/icones_predessinees ${GE_OUTILS_HOTE}/icone_windows)
endif()

# ge_commande_outil(VARIABLE OUTIL): sets VARIABLE to the command line that
# runs the tool in a custom command, and VARIABLE_DEPENDANCES to what that
# command must depend on.
function(ge_commande_outil variable outil)
    if(WIN32)
        set(${variable} ${GE_OUTILS_HOTE}/${outil} PARENT_SCOPE)
        set(${variable}_DEPENDANCES outils_hote ${GE_OUTILS_HOTE}/${outil} PARENT_SCOPE)
    else()
        # No leak check on a tool that ends at once.
        set(${variable} ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                        ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${outil}> PARENT_SCOPE)
        set(${variable}_DEPENDANCES ${outil} PARENT_SCOPE)
    endif()
endfunction()

# ge_icone_windows(SORTIE): a rule in the calling folder that draws the
# program's Windows icon into SORTIE, each size from the drawing made for it
# where data/ has one, else from the scalable drawing.
set(GE_COTES_ICONE_WINDOWS 16 24 32 48 256)
function(ge_icone_windows sortie)
    set(dessins)
    set(fichiers)
    foreach(cote ${GE_COTES_ICONE_WINDOWS})
        set(dessin ${PROJECT_SOURCE_DIR}/data/fr.talbrec.GestionEntreprise-${cote}.svg)
        if(NOT EXISTS ${dessin})
            set(dessin ${PROJECT_SOURCE_DIR}/data/fr.talbrec.GestionEntreprise.svg)
        endif()
        list(APPEND dessins ${cote}=${dessin})
        list(APPEND fichiers ${dessin})
    endforeach()
    list(REMOVE_DUPLICATES fichiers)
    ge_commande_outil(commande icone_windows)
    add_custom_command(OUTPUT ${sortie}
                       COMMAND ${commande} ${sortie} ${dessins}
                       DEPENDS ${commande_DEPENDANCES} ${fichiers}
                       COMMENT "Dessin de l'icône Windows"
                       VERBATIM)
    set(GE_DESSINS_ICONE_WINDOWS ${dessins} PARENT_SCOPE)
endfunction()
