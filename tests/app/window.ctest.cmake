# Whole-program checks of the window backend's command line and its refusal without a display.
if(TARGET alleycraft_sdl)
  add_test(NAME cli.window_program_missing COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
           -DDIR=${CMAKE_BINARY_DIR}/lone-alleycraft -P ${CMAKE_SOURCE_DIR}/tests/app/window_program_missing.cmake)
  add_test(NAME cli.window_malformed COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft> "-DARGS=--window;1280"
           -DCODE=2 -DMATCH=--window -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
  add_test(NAME cli.window_too_large COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft> "-DARGS=--window;20000x720"
           -DCODE=2 -DMATCH=20000x720 -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
  add_test(NAME cli.screenshot_with_headless COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
           "-DARGS=--headless;--screenshot;x.png" -DCODE=2 -DMATCH=--screenshot -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
  # Without a display (and without a capture) SDL would pick its invisible driver: one clear message
  # that names the headless alternative, and exit code 1.
  add_test(NAME cli.no_display COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
           --unset=SDL_VIDEODRIVER ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
           "-DARGS=--frames;1;--settings;${CMAKE_BINARY_DIR}/cli-test-settings.json" -DCODE=1 -DMATCH=--headless
           -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
  # An X server whose GLX cannot give a direct context (as with no GL driver): our own message and
  # exit code 1, where Xlib's default handler would end the process on the refused request.
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    add_test(NAME cli.x_server_without_gl COMMAND ${XVFB_RUN} -a -s "-screen 0 640x480x24"
             ${CMAKE_COMMAND} -E env LIBGL_ALWAYS_INDIRECT=1 ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
             "-DARGS=--frames;1;--settings;${CMAKE_BINARY_DIR}/cli-test-settings.json" -DCODE=1 "-DMATCH=OpenGL 3.3"
             -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
  endif()
  # Every failed write fails aloud: a device that is always full, and a small full disk.
  add_test(NAME cli.screenshot_device_full COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen
           ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
           "-DARGS=--screenshot;/dev/full;--settings;${CMAKE_BINARY_DIR}/cli-test-settings.json" -DCODE=1
           -DMATCH=/dev/full -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
  add_test(NAME cli.writes_on_a_full_disk COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
           -DDIR=${CMAKE_BINARY_DIR}/full-disk -P ${CMAKE_SOURCE_DIR}/tests/app/full_disk.cmake)
  set_tests_properties(cli.writes_on_a_full_disk PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED:")
  # The house ads in a window: the menu banner's call to action, tapped by its name, opens Choose Alley.
  set(AD_ACTION_SETTINGS ${CMAKE_BINARY_DIR}/ad-action-settings.json)
  add_test(NAME cli.ad_call_to_action COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
           ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
           "-DARGS=--window;844x390;--screenshot;${CMAKE_BINARY_DIR}/ad-action.png;--frames;300;--settings;${AD_ACTION_SETTINGS};--trace-events;--input-script;${CMAKE_SOURCE_DIR}/tests/app/scripts/ad_call_to_action.txt"
           -DSETTINGS=${AD_ACTION_SETTINGS} "-DEXPECT=buttonPress(\"Enter\");buttonPress(\"AlleyBack\")"
           -P ${CMAKE_SOURCE_DIR}/tests/app/expect_in_order.cmake)
  # --game-speed 4 in a capture: 300 frames reach 20 s into the match, past the second ball whatever the
  # first knocked down (at 1/60 s a frame they end at 5 s, the first ball still rolling off the deck).
  set(GAME_SPEED_SETTINGS ${CMAKE_BINARY_DIR}/game-speed-settings.json)
  add_test(NAME cli.screenshot_game_speed COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
           ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
           "-DARGS=--window;320x180;--screenshot;${CMAKE_BINARY_DIR}/game-speed.png;--frames;300;--autoplay;--seed;2;--game-speed;4;--trace-events;--settings;${GAME_SPEED_SETTINGS}"
           -DSETTINGS=${GAME_SPEED_SETTINGS} "-DEXPECT=fireBall()$<SEMICOLON>fireBall()"
           -P ${CMAKE_SOURCE_DIR}/tests/app/expect_in_order.cmake)
  # The bot hands a two-human match over as a player would, by a finger under touch input too.
  set(PASS_SETTINGS ${CMAKE_BINARY_DIR}/autoplay-pass-settings.json)
  add_test(NAME cli.autoplay_passes_by_touch COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen
           SDL_AUDIODRIVER=dummy ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
           "-DARGS=--autoplay;--opponent;two;--input;touch;--pace;quick;--seed;5;--no-ads;--window;427x240;--screenshot;${CMAKE_BINARY_DIR}/autoplay-pass.png;--frames;700;--settings;${PASS_SETTINGS};--trace-events"
           -DSETTINGS=${PASS_SETTINGS} "-DEXPECT=playersTurn(1);buttonPress(\"PassReady\");setScore(0, 1"
           -P ${CMAKE_SOURCE_DIR}/tests/app/expect_in_order.cmake)
  # The X server lost mid-run: our own message and exit code 1, not Xlib's.
  add_test(NAME cli.x_server_lost COMMAND sh ${CMAKE_SOURCE_DIR}/tests/app/lost_x_server.sh $<TARGET_FILE:alleycraft>
           ${CMAKE_BINARY_DIR}/lost-x-server)
  set_tests_properties(cli.x_server_lost PROPERTIES TIMEOUT 300 SKIP_REGULAR_EXPRESSION "SKIPPED:")
  # The window's icon in the task bar is the game's own.
  add_test(NAME cli.window_icon COMMAND sh ${CMAKE_SOURCE_DIR}/tests/app/window_icon.sh $<TARGET_FILE:alleycraft>
           ${CMAKE_BINARY_DIR}/window-icon)
  set_tests_properties(cli.window_icon PROPERTIES TIMEOUT 300 SKIP_REGULAR_EXPRESSION "SKIPPED:")
endif()
