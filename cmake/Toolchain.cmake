set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Warnings stop the build only where asked, as ./test.sh and CI do, so that a newer compiler's new warnings cannot stop
# a player's ./play.sh.
option(LOAM_WERROR "Treat warnings as errors" OFF)
set(warnings -Wall -Wextra)
if(LOAM_WERROR)
    list(APPEND warnings -Werror)
endif()
# No contraction and no fast-math: level curves, maps and boards must repeat exactly.
add_compile_options(${warnings} -Wno-missing-field-initializers -ffp-contract=off)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # This compiler sees an overlap in every "literal" + std::string.
    add_compile_options(-Wno-restrict)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
