# Whole-program checks of the screens: scripted tours of the menu, a match (paused, resumed, restarted
# and left, or played to its results) and the practice lane;
# matches in a row started from the menu's own buttons; a flick a frame long from a script, by mouse
# and by touch; input scripts that are refused.
set(MENU_TOUR_SETTINGS ${CMAKE_BINARY_DIR}/menu-tour-settings.json)
set(RESULTS_TOUR_SETTINGS ${CMAKE_BINARY_DIR}/results-tour-settings.json)
add_test(NAME cli.menu_tour COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
         "-DARGS=--headless;--seed;1;--settings;${MENU_TOUR_SETTINGS};--trace-events;--input-script;${CMAKE_SOURCE_DIR}/tests/app/scripts/menu_tour.txt"
         -DSETTINGS=${MENU_TOUR_SETTINGS}
         "-DEXPECT=buttonPress(\"Enter\");buttonPress(\"Options\");buttonPress(\"AIToggle\");buttonPress(\"GraphicsToggle\");buttonPress(\"OptionsBack\");buttonPress(\"SinglePlayer\");buttonPress(\"StartGame\");connect(true, 1, 1, 0);flick(;buttonPress(\"Startpause\");buttonPress(\"closepause\");setScore(0, 1,;buttonPress(\"Startpause\");buttonPress(\"PauseRestart\");startGame();flick(;buttonPress(\"Startpause\");buttonPress(\"PauseMainMenu\");buttonPress(\"Practice\");sweepPins();buttonPress(\"Main Menu\");buttonPress(\"Play\")"
         -P ${CMAKE_SOURCE_DIR}/tests/app/expect_in_order.cmake)
add_test(NAME cli.results_tour COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
         "-DARGS=--headless;--seed;1;--settings;${RESULTS_TOUR_SETTINGS};--trace-events;--input-script;${CMAKE_SOURCE_DIR}/tests/app/scripts/results_tour.txt"
         -DSETTINGS=${RESULTS_TOUR_SETTINGS}
         "-DEXPECT=buttonPress(\"Enter\");buttonPress(\"Options\");buttonPress(\"AIToggle\");buttonPress(\"GraphicsToggle\");buttonPress(\"OptionsBack\");buttonPress(\"SinglePlayer\");buttonPress(\"StartGame\");connect(true, 1, 1, 0);flick(;setScore(0, 1,;gameover(true);buttonPress(\"Main Menu\");buttonPress(\"Enter\");buttonPress(\"Practice\");fireBall();sweepPins();resetPlayer(0);buttonPress(\"Main Menu\");buttonPress(\"Play\")"
         -P ${CMAKE_SOURCE_DIR}/tests/app/expect_in_order.cmake)
add_test(NAME cli.matches_from_menu COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
         "-DARGS=--headless;--autoplay;--from-menu;--matches;3;--opponent;computer;--alley;2;--difficulty;0;--seed;2;--trace-events"
         "-DEXPECT=buttonPress(\"Enter\");buttonPress(\"AlleyToggle\");buttonPress(\"AIToggle\");buttonPress(\"Player2Toggle\");buttonPress(\"PlayStart\");connect(true, 2, 1, 1);match 1 of 3;player 2 total:;buttonPress(\"Restart\");match 2 of 3;player 2 total:;buttonPress(\"Main Menu\");buttonPress(\"Enter\");buttonPress(\"PlayStart\");connect(true, 2, 1, 1);match 3 of 3;player 2 total:"
         -P ${CMAKE_SOURCE_DIR}/tests/app/expect_in_order.cmake)
foreach(hand mouse touch)
  set(ONE_FRAME_SETTINGS ${CMAKE_BINARY_DIR}/one-frame-flick-${hand}.json)
  add_test(NAME cli.one_frame_flick_${hand} COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
           "-DARGS=--headless;--seed;1;--alley;1;--opponent;solo;--input;${hand};--settings;${ONE_FRAME_SETTINGS};--trace-events;--input-script;${CMAKE_SOURCE_DIR}/tests/app/scripts/one_frame_flick.txt"
           -DSETTINGS=${ONE_FRAME_SETTINGS} "-DEXPECT=connect(true, 1, 1, 0);flick((960, 150, 0), (960, 800, 0);fireBall()"
           -P ${CMAKE_SOURCE_DIR}/tests/app/expect_in_order.cmake)
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/bad-script.txt "0.5 tap Enter\n1 wiggle 3 4\n")
add_test(NAME cli.input_script_malformed COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
         "-DARGS=--headless;--input-script;${CMAKE_BINARY_DIR}/bad-script.txt" -DCODE=2 -DMATCH=bad-script.txt:2:
         -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
file(WRITE ${CMAKE_BINARY_DIR}/off-screen-script.txt "# the results panel is not up on the menu\n0.5 tap Restart\n")
add_test(NAME cli.input_script_button_not_on_screen COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
         "-DARGS=--headless;--input-script;${CMAKE_BINARY_DIR}/off-screen-script.txt" -DCODE=2
         "-DMATCH=off-screen-script.txt:2: button \"Restart\" is not on screen" -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
add_test(NAME cli.matches_without_autoplay COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
         "-DARGS=--headless;--matches;2" -DCODE=2 -DMATCH=--autoplay -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
