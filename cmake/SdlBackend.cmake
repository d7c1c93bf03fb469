# The SDL2 desktop backend: window, input, OpenGL 3.3 renderer, SDL_mixer audio, PNG capture.
# Included by the root CMakeLists.txt when engine/platform/sdl/*.cpp exist.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
find_package(glm CONFIG REQUIRED)

add_library(alleycraft_sdl STATIC ${SDL_SOURCES})
alleycraft_layer_includes(alleycraft_sdl PUBLIC engine/platform/sdl)
target_link_libraries(alleycraft_sdl
  PUBLIC alleycraft_engine
  PRIVATE SDL2::SDL2 SDL2_mixer::SDL2_mixer PkgConfig::EPOXY PkgConfig::STB PkgConfig::FONTCONFIG glm::glm)

# Test and benchmark programs that need a real window are defined further down the root file; link them
# once it has been read.
function(alleycraft_sdl_link_consumers)
  if(TARGET test_engine)
    target_link_libraries(test_engine PRIVATE alleycraft_sdl SDL2::SDL2)
    target_compile_definitions(test_engine PRIVATE ALLEYCRAFT_HAVE_SDL=1)
  endif()
  if(TARGET test_app)
    # The window smoke test runs the real executable and reads back its PNG; the resize test runs an
    # alley in a window of its own.
    add_dependencies(test_app alleycraft)
    target_link_libraries(test_app PRIVATE alleycraft_sdl PkgConfig::STB)
    target_compile_definitions(test_app PRIVATE ALLEYCRAFT_HAVE_SDL=1
                               ALLEYCRAFT_EXE="$<TARGET_FILE:alleycraft>")
  endif()
  if(TARGET bench_render)
    target_link_libraries(bench_render PRIVATE alleycraft_sdl)
    target_compile_definitions(bench_render PRIVATE ALLEYCRAFT_HAVE_SDL=1)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL alleycraft_sdl_link_consumers)
