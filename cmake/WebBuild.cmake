# The WebAssembly page (emscripten, WebGL 2): the engine with its SDL backend, the game and the app in
# one program, against SDL2, SDL2_mixer, Bullet and SQLite built by tools/bootstrap-web into its cache.
# Configured by tools/build-web; the page is build-web/index.html with alleycraft.js and .wasm.
set(ALLEYCRAFT_WEB_PREFIX "" CACHE PATH "the libraries tools/bootstrap-web built for WebAssembly")
if(NOT EXISTS "${ALLEYCRAFT_WEB_PREFIX}/lib/libSDL2.a" OR NOT EXISTS "${ALLEYCRAFT_WEB_PREFIX}/lib/libsqlite3.a")
  message(FATAL_ERROR "no WebAssembly libraries in '${ALLEYCRAFT_WEB_PREFIX}': run tools/bootstrap-web")
endif()
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

# Exceptions as WebAssembly instructions: smaller and faster than the JavaScript kind (the JSON
# library throws).
set(WEB_FLAGS -fwasm-exceptions)
# Its clang finds the coroutine library in std::experimental (see engine/platform/web/include).
set(WEB_COMPILE_FLAGS -Wno-deprecated-experimental-coroutine)

# Every layer is built with the web's flags, and with the stand-ins for the C++20 headers the web
# toolchain's standard library lacks parts of, ahead of its own.
add_compile_options(${WEB_FLAGS} ${WEB_COMPILE_FLAGS})
include_directories(BEFORE ${CMAKE_SOURCE_DIR}/engine/platform/web/include)

# The third-party libraries as the layers name them, from tools/bootstrap-web's cache.
set(WEB_LIB ${ALLEYCRAFT_WEB_PREFIX}/lib)
add_library(alleycraft_bullet INTERFACE)
target_include_directories(alleycraft_bullet SYSTEM INTERFACE ${ALLEYCRAFT_WEB_PREFIX}/include/bullet)
target_link_libraries(alleycraft_bullet INTERFACE
  ${WEB_LIB}/libBulletDynamics.a ${WEB_LIB}/libBulletCollision.a ${WEB_LIB}/libLinearMath.a)
add_library(alleycraft_json INTERFACE)
target_include_directories(alleycraft_json SYSTEM INTERFACE ${ALLEYCRAFT_WEB_PREFIX}/include)
# The match history's SQLite: the file lives in the settings folder the page keeps in IndexedDB.
add_library(alleycraft_sqlite INTERFACE)
target_include_directories(alleycraft_sqlite SYSTEM INTERFACE ${ALLEYCRAFT_WEB_PREFIX}/include)
target_link_libraries(alleycraft_sqlite INTERFACE ${WEB_LIB}/libsqlite3.a)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# The SDL backend with the browser's glue (the page's frame loop, its settings folder).
file(GLOB_RECURSE WEB_BACKEND_SOURCES CONFIGURE_DEPENDS engine/platform/sdl/*.cpp engine/platform/web/*.cpp)
add_library(alleycraft_sdl STATIC ${WEB_BACKEND_SOURCES})
alleycraft_layer_includes(alleycraft_sdl PUBLIC engine/platform/sdl engine/platform/web/WebPage.h)
target_include_directories(alleycraft_sdl SYSTEM PRIVATE ${ALLEYCRAFT_WEB_PREFIX}/include
                           ${ALLEYCRAFT_WEB_PREFIX}/include/stb)
target_link_libraries(alleycraft_sdl PUBLIC alleycraft_engine
  PRIVATE ${WEB_LIB}/libSDL2_mixer.a ${WEB_LIB}/libSDL2.a)

add_executable(alleycraft app/main.cpp)
set_target_properties(alleycraft PROPERTIES SUFFIX ".js")
target_compile_definitions(alleycraft PRIVATE ALLEYCRAFT_HAVE_SDL=1)
target_link_libraries(alleycraft PRIVATE alleycraft_app alleycraft_sdl)

# The one font, cut to the characters the interface draws (U+0020 to U+00FF), at the path the canvas
# looks for it.
set(WEB_FONT_SUBSET ${CMAKE_BINARY_DIR}/DejaVuSans-latin1.ttf)
add_custom_command(OUTPUT ${WEB_FONT_SUBSET}
  COMMAND ${PYFTSUBSET} ${WEB_FONT} --unicodes=U+0020-00FF --legacy-kern --no-hinting
          --output-file=${WEB_FONT_SUBSET}
  DEPENDS ${WEB_FONT} VERBATIM)
add_custom_target(web_font DEPENDS ${WEB_FONT_SUBSET})
add_dependencies(alleycraft web_font)

# SDL's audio calls JavaScript helpers the linker must keep; a file carries the list, since its '$'
# would not survive the build tool's shell.
file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")
target_link_options(alleycraft PRIVATE ${WEB_FLAGS}
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json
  -lidbfs.js
  "SHELL:--embed-file ${WEB_FONT_SUBSET}@${WEB_FONT}")

# Function names in the module, for the browser's profiler and readable stacks (a larger download).
option(ALLEYCRAFT_WEB_PROFILING "keep function names in the WebAssembly module" OFF)
if(ALLEYCRAFT_WEB_PROFILING)
  target_link_options(alleycraft PRIVATE --profiling-funcs)
endif()

# The page itself, its manifest, icons and service worker.
include(${CMAKE_SOURCE_DIR}/cmake/WebPage.cmake)
