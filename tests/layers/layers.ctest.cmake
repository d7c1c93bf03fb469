# Arrows point down only: a file of a layer that includes a header of a layer above it (or beside it,
# or a backend) does not compile. Each case compiles a file with the layer's include path: a header
# the layer may use first, so that the error has to be the wrong-way one, then the wrong-way header.
# (Includes are written from the checkout down, "engine/core/Engine.h"; a "../" path is not fenced.)
#   layer target | a header it may include | a header it must not find
set(ALLEYCRAFT_WRONG_WAY_INCLUDES
  "alleycraft_engine_base|engine/base/Platform.h|engine/core/Engine.h"
  "alleycraft_engine_input|engine/input/Input.h|engine/core/Engine.h"
  "alleycraft_engine_core|engine/core/Engine.h|engine/physics/Physics.h"
  "alleycraft_engine_core|engine/core/Engine.h|engine/platform/headless/HeadlessPlatform.h"
  "alleycraft_engine_physics|engine/physics/Physics.h|engine/render/Camera.h"
  "alleycraft_engine_render|engine/render/Camera.h|engine/platform/sdl/GlRenderer.h"
  "alleycraft_engine_ui|engine/ui/Canvas.h|engine/render/Camera.h"
  "alleycraft_engine|engine/picking/PointerPicking.h|game/core/BaseGameManager.h"
  "alleycraft_rules|game/rules/Scoring.h|engine/base/Math.h"
  "alleycraft_game|game/core/BaseGameManager.h|engine/platform/sdl/SdlPlatform.h"
  "alleycraft_game|game/core/BaseGameManager.h|app/Autoplay.h")
foreach(case ${ALLEYCRAFT_WRONG_WAY_INCLUDES})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 layer)
  list(GET parts 1 allowed)
  list(GET parts 2 forbidden)
  string(MAKE_C_IDENTIFIER "${layer}_${forbidden}" id)
  set(probe ${CMAKE_BINARY_DIR}/layer-probes/${id}.cpp)
  file(WRITE ${probe} "#include \"${allowed}\"\n#include \"${forbidden}\"\n")
  add_test(NAME layers.${id}
           COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
                   "-I$<JOIN:$<TARGET_PROPERTY:${layer},INTERFACE_INCLUDE_DIRECTORIES>,;-I>" ${probe}
           COMMAND_EXPAND_LISTS)
  string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${forbidden}")
  # The compiler names the header it could not find (gcc: "X: No such file", clang: "'X' file not found").
  set_tests_properties(layers.${id} PROPERTIES PASS_REGULAR_EXPRESSION "${pattern}'?:? (No such file|file not found)")
endforeach()
