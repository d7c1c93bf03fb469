# The layers as libraries of their own, shared by the desktop and the WebAssembly builds. A layer sees
# only its own folder and the folders of the layers below it, so a header included the wrong way (the
# game from the engine, a camera from physics, the SDL backend from the game) is not found and the
# build stops. A layer's include path is a folder in the build tree holding links to just its sources.
#
#   app -> game -> rules (plain C++, no engine)
#          game -> engine: picking -> physics, render -> core -> input -> base
#                          ads -> ui -> core;  audio -> core;  headless -> audio;  database -> core
#   the SDL backend (cmake/SdlBackend.cmake) -> the whole engine
#
# Before including this file the caller defines alleycraft_bullet, alleycraft_json and alleycraft_sqlite,
# the third-party libraries as that build finds them.

# Makes `target`'s include folder hold links to `paths` (folders or files below the checkout), and puts
# it on the target's include path with `scope`.
function(alleycraft_layer_includes target scope)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  # Links only: removing them leaves the sources alone.
  file(REMOVE_RECURSE ${root})
  foreach(path ${ARGN})
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# One engine layer: the sources of `folder` (its own files, not its subfolders') as a static library
# that sees that folder and the layers it is linked to.
function(alleycraft_engine_layer name folder)
  cmake_parse_arguments(L "" "" "DEPENDS;PRIVATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  add_library(alleycraft_engine_${name} STATIC ${sources})
  alleycraft_layer_includes(alleycraft_engine_${name} PUBLIC ${folder})
  list(TRANSFORM L_DEPENDS PREPEND alleycraft_engine_)
  target_link_libraries(alleycraft_engine_${name} PUBLIC ${L_DEPENDS} PRIVATE ${L_PRIVATE})
endfunction()

# --- engine: knows nothing about bowling ------------------------------------
# base: the engine's vocabulary (vectors, quaternions), the platform interface the frame loop drives,
# and whether work may run on threads.
add_library(alleycraft_engine_base INTERFACE)
alleycraft_layer_includes(alleycraft_engine_base INTERFACE engine/base)
alleycraft_engine_layer(input engine/input DEPENDS base)
alleycraft_engine_layer(core engine/core DEPENDS input base PRIVATE alleycraft_json)
alleycraft_engine_layer(physics engine/physics DEPENDS core PRIVATE alleycraft_bullet)
alleycraft_engine_layer(render engine/render DEPENDS core)
alleycraft_engine_layer(ui engine/ui DEPENDS core)
alleycraft_engine_layer(audio engine/audio DEPENDS core)
# Where the pointer meets the scene: a ray from the camera into the physics world.
alleycraft_engine_layer(picking engine/picking DEPENDS physics render)
# The advertisement seam and the house ads drawn with the engine's own canvases.
add_library(alleycraft_engine_ads STATIC engine/platform/AdService.cpp engine/platform/HouseAdService.cpp)
alleycraft_layer_includes(alleycraft_engine_ads PUBLIC engine/platform/AdService.h engine/platform/HouseAdService.h)
target_link_libraries(alleycraft_engine_ads PUBLIC alleycraft_engine_ui)
# One SQLite file behind engine types (the match history), natively and on the web page.
add_library(alleycraft_engine_database STATIC engine/platform/Database.cpp)
alleycraft_layer_includes(alleycraft_engine_database PUBLIC engine/platform/Database.h)
target_link_libraries(alleycraft_engine_database PUBLIC alleycraft_engine_core PRIVATE alleycraft_sqlite)
# The backend without a window: tests, simulation, benchmarks.
alleycraft_engine_layer(headless engine/platform/headless DEPENDS audio)

# Every engine source is built by a layer: a file in a folder (or a name) no layer lists stops here
# rather than going missing from the build.
set(ENGINE_LAYERS input core physics render ui audio picking ads database headless)
file(GLOB_RECURSE ORPHANS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp)
list(FILTER ORPHANS EXCLUDE REGEX "/engine/platform/(sdl|web)/")
foreach(layer ${ENGINE_LAYERS})
  get_target_property(built alleycraft_engine_${layer} SOURCES)
  foreach(src ${built})
    get_filename_component(src ${src} ABSOLUTE BASE_DIR ${CMAKE_SOURCE_DIR})
    list(REMOVE_ITEM ORPHANS ${src})
  endforeach()
endforeach()
if(ORPHANS)
  message(FATAL_ERROR "engine sources that no layer builds (cmake/Layers.cmake): ${ORPHANS}")
endif()

# What the game may use: every engine layer, and no backend but the headless one.
add_library(alleycraft_engine INTERFACE)
target_link_libraries(alleycraft_engine INTERFACE alleycraft_engine_picking alleycraft_engine_ui
                      alleycraft_engine_audio alleycraft_engine_ads alleycraft_engine_database
                      alleycraft_engine_headless)

# --- rules: the match as plain C++ (scoring, frames and racks, the lane cycle) ---
# No include path of its own: its files include each other by file name, so an engine header (or
# anything else outside its folder and the standard library) fails to build here. Its users see it as
# game/rules.
file(GLOB RULES_SOURCES CONFIGURE_DEPENDS game/rules/*.cpp)
add_library(alleycraft_rules STATIC ${RULES_SOURCES})
alleycraft_layer_includes(alleycraft_rules INTERFACE game/rules)

# --- game: the bowling game's components and scene assets -------------------
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
list(FILTER GAME_SOURCES EXCLUDE REGEX "/game/rules/")
add_library(alleycraft_game STATIC ${GAME_SOURCES})
alleycraft_layer_includes(alleycraft_game PUBLIC game)
target_link_libraries(alleycraft_game PUBLIC alleycraft_engine alleycraft_rules)

# --- app ----------------------------------------------------------------------
file(GLOB APP_SOURCES CONFIGURE_DEPENDS app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
add_library(alleycraft_app STATIC ${APP_SOURCES})
alleycraft_layer_includes(alleycraft_app PUBLIC app)
target_link_libraries(alleycraft_app PUBLIC alleycraft_game)
