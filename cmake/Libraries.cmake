find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)

pkg_check_modules(system REQUIRED IMPORTED_TARGET
    sdl2 SDL2_mixer glesv2 bullet freetype2 harfbuzz libunibreak pugixml libcrypto libcurl fmt stb libzstd)
pkg_check_modules(rsvg REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(subset REQUIRED IMPORTED_TARGET harfbuzz-subset)
pkg_check_modules(httplib REQUIRED IMPORTED_TARGET cpp-httplib)

add_library(libraries INTERFACE)
target_link_libraries(libraries INTERFACE PkgConfig::system Threads::Threads)
target_compile_definitions(libraries INTERFACE GLM_FORCE_LEFT_HANDED GLM_FORCE_CTOR_INIT GLM_ENABLE_EXPERIMENTAL)
