# Runs the tables' generator and holds its output to the committed file, byte
# for byte: a hand edit of the tables, or a change to the generator left
# unregenerated, fails here.
#   cmake -DGENERATEUR=<program> [-DEMULATEUR=<qemu>] -DATTENDU=<file> -DSORTIE=<file> -P this
# The generator writes the file itself: a Windows program's standard output
# is text, whose lines end in CR LF.
execute_process(COMMAND ${EMULATEUR} ${GENERATEUR} ${SORTIE} RESULT_VARIABLE code)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "${GENERATEUR} a échoué (${code})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ATTENDU} ${SORTIE}
                RESULT_VARIABLE different)
if(different)
    execute_process(COMMAND diff -u ${ATTENDU} ${SORTIE})
    message(FATAL_ERROR "${ATTENDU} n'est pas ce que le générateur écrit (${SORTIE}) : "
                        "cmake --build --preset default --target regenerer_puissances_dix")
endif()
