# quillet_layer(<target> <folder> [PUBLIC <libraries>...] [PRIVATE <libraries>...])
#
# Makes the sources of a folder one library, linked to the layers that it builds on. A main.cpp is left out.
function(quillet_layer target folder)
    cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "PUBLIC;PRIVATE")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/Classes)
    target_link_libraries(${target} PUBLIC ${layer_PUBLIC} PRIVATE ${layer_PRIVATE})
endfunction()

# quillet_program(<target> <source> <libraries>...)
#
# A program that uses the art pack. It is built beside the pack, where the desktop host looks for it.
function(quillet_program target source)
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE ${ARGN})
    add_dependencies(${target} assets)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()
