# quillet_compile_levels(<target>)
#
# Adds the level classes, generated from the level files, to a library.
function(quillet_compile_levels target)
    file(GLOB level_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/levels/*.txt)
    set(compiler ${PROJECT_SOURCE_DIR}/tools/compile_levels.py)
    set(source ${PROJECT_BINARY_DIR}/generated/PuzzleClassicLevels.cpp)
    add_custom_command(OUTPUT ${source}
        COMMAND Python3::Interpreter ${compiler} --output ${source} ${level_files}
        DEPENDS ${compiler} ${level_files}
        COMMENT "Compiling the levels"
        VERBATIM)
    target_sources(${target} PRIVATE ${source})
endfunction()
