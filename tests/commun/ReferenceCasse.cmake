# ICU's canonical caseless comparison and the location pair generator, for
# the differential test, the random session and the fuzz target.
if(NOT TARGET reference_casse)
    find_package(ICU 72 REQUIRED COMPONENTS uc)
    add_library(reference_casse STATIC ${CMAKE_CURRENT_LIST_DIR}/ReferenceCasse.cpp)
    target_include_directories(reference_casse PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(reference_casse PUBLIC ICU::uc)
endif()
