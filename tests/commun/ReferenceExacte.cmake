# The exact reference as a library of its own, so that both the property
# tests and the fuzz targets can build it (the fuzz build has no tests).
if(NOT TARGET reference_exacte)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(GMPXX REQUIRED IMPORTED_TARGET gmpxx)
    add_library(reference_exacte STATIC ${CMAKE_CURRENT_LIST_DIR}/ReferenceExacte.cpp)
    target_include_directories(reference_exacte PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(reference_exacte PUBLIC PkgConfig::GMPXX nombres)
endif()
