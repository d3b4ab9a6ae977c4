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

# Every build checks that each include keeps to the layers of ARCHITECTURE.md, and reruns the check when a source of a
# layer, the description or the checker changes.
file(GLOB_RECURSE layered_sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/engine/*.h ${PROJECT_SOURCE_DIR}/engine/*.cpp
    ${PROJECT_SOURCE_DIR}/Classes/*.h ${PROJECT_SOURCE_DIR}/Classes/*.cpp
    ${PROJECT_SOURCE_DIR}/desktop/*.h ${PROJECT_SOURCE_DIR}/desktop/*.cpp
    ${PROJECT_SOURCE_DIR}/android/*.h ${PROJECT_SOURCE_DIR}/android/*.cpp
    ${PROJECT_SOURCE_DIR}/tools/*.h ${PROJECT_SOURCE_DIR}/tools/*.cpp)
set(layers_checker ${PROJECT_SOURCE_DIR}/tools/check_layers.py)
set(layers_stamp ${PROJECT_BINARY_DIR}/layers.stamp)
add_custom_command(OUTPUT ${layers_stamp}
    COMMAND Python3::Interpreter -B ${layers_checker} --root ${PROJECT_SOURCE_DIR} --stamp ${layers_stamp}
    DEPENDS ${layers_checker} ${PROJECT_SOURCE_DIR}/ARCHITECTURE.md ${layered_sources}
    COMMENT "Checking the layers"
    VERBATIM)
add_custom_target(layers ALL DEPENDS ${layers_stamp})
