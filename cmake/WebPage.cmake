# The page around the program (included by WebBuild.cmake): index.html, the web app manifest, the
# icons drawn by the game's own code at build time, and the service worker that keeps the page, its
# script and its module for playing offline, versioned by their contents.
find_program(NODE_EXECUTABLE node REQUIRED)

configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_BINARY_DIR}/manifest.webmanifest COPYONLY)

# A small program for node: the icon code (game/scenes/AppIcon.cpp) writes the PNG files.
add_executable(make_icons web/make_icons.cpp game/scenes/AppIcon.cpp engine/platform/web/StbImplementations.cpp)
set_target_properties(make_icons PROPERTIES SUFFIX ".js")
target_include_directories(make_icons PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(make_icons SYSTEM PRIVATE ${ALLEYCRAFT_WEB_PREFIX}/include/stb)
target_link_options(make_icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1)
set(WEB_ICONS ${CMAKE_BINARY_DIR}/icon-192.png ${CMAKE_BINARY_DIR}/icon-512.png)
add_custom_command(OUTPUT ${WEB_ICONS}
  COMMAND ${NODE_EXECUTABLE} $<TARGET_FILE:make_icons> ${CMAKE_BINARY_DIR}
  DEPENDS make_icons VERBATIM)

# The service worker carries a version made of every file it keeps: a new build replaces them whole.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} -DSRC=${CMAKE_SOURCE_DIR}/web/sw.js
          -P ${CMAKE_SOURCE_DIR}/web/stamp-sw.cmake
  DEPENDS alleycraft ${CMAKE_BINARY_DIR}/index.html ${CMAKE_BINARY_DIR}/manifest.webmanifest ${WEB_ICONS}
          ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/stamp-sw.cmake
  VERBATIM)
add_custom_target(web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/sw.js ${WEB_ICONS})
