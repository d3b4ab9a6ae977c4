set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
# On a phone the whole game is linked into one shared library.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Where a shot lands depends on float rounding, so the compiler may not fuse multiplications and additions.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-semantic-interposition)
# Assertions name their file from the root of the project.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)

if(QUILLET_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
    add_library(leak_checks OBJECT ${CMAKE_CURRENT_LIST_DIR}/LeakChecks.cpp)
    link_libraries($<TARGET_OBJECTS:leak_checks>)
endif()

if(QUILLET_THREAD_SANITIZE)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
    add_library(thread_checks OBJECT ${CMAKE_CURRENT_LIST_DIR}/ThreadChecks.cpp)
    target_compile_definitions(thread_checks
        PRIVATE QUILLET_THREAD_SUPPRESSIONS="${CMAKE_CURRENT_LIST_DIR}/ThreadSanitizer.supp")
    link_libraries($<TARGET_OBJECTS:thread_checks>)
endif()
