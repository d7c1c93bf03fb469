# Whole-program checks of autoplay: a match from the menu's connect to the results, exit code 0.
add_test(NAME cli.autoplay_solo COMMAND alleycraft --headless --autoplay --seed 3)
set_tests_properties(cli.autoplay_solo PROPERTIES PASS_REGULAR_EXPRESSION "player 1 frames: [0-9 ]+\nplayer 1 total: [0-9]+\nGAMEOVER")
add_test(NAME cli.autoplay_computer_traced COMMAND alleycraft --headless --autoplay --opponent computer --alley 2 --difficulty 2 --input touch --seed 4 --trace-events)
set_tests_properties(cli.autoplay_computer_traced PROPERTIES PASS_REGULAR_EXPRESSION "flick\\(.*gameover\\(true\\).*player 2 total: [0-9]+\n(Player [12] Wins!|No one wins!)")
add_test(NAME cli.autoplay_unknown_opponent COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft> "-DARGS=--autoplay;--opponent;three"
         -DCODE=2 -DMATCH=three -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
add_test(NAME cli.autoplay_no_such_alley COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft> "-DARGS=--headless;--autoplay;--alley;9"
         -DCODE=2 -DMATCH=alley -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
# --frames cuts the match short at that frame, as it does every other run: exit 0, a note, no sheet.
add_test(NAME cli.autoplay_frames COMMAND alleycraft --headless --autoplay --seed 3 --frames 30)
set_tests_properties(cli.autoplay_frames PROPERTIES PASS_REGULAR_EXPRESSION "stopped after 30 frames"
                     FAIL_REGULAR_EXPRESSION "GAMEOVER")
# The practice lane: ten racks, one line each, then the figures; --frames cuts it short like a match.
add_test(NAME cli.autoplay_practice COMMAND alleycraft --headless --autoplay --practice --seed 2)
set_tests_properties(cli.autoplay_practice PROPERTIES PASS_REGULAR_EXPRESSION
                     "rack 1: [^\n]+\n(rack [0-9]+: [^\n]+\n)*rack 10: [^\n]+\npractice: 10 racks, [0-9]+ balls")
add_test(NAME cli.autoplay_practice_frames COMMAND alleycraft --headless --autoplay --practice --seed 2 --frames 30)
set_tests_properties(cli.autoplay_practice_frames PROPERTIES PASS_REGULAR_EXPRESSION "stopped after 30 frames"
                     FAIL_REGULAR_EXPRESSION "practice: ")
# At a faster game clock (frames of 4/60 s) the bot still bowls a whole match, with no flick refused as
# slow, and a series reports the memory left after each match.
add_test(NAME cli.autoplay_game_speed COMMAND alleycraft --headless --autoplay --from-menu --matches 2 --game-speed 4
         --opponent solo --alley 1 --seed 1)
set_tests_properties(cli.autoplay_game_speed PROPERTIES PASS_REGULAR_EXPRESSION
                     "memory after match 1 of 2: [0-9.]+ MB in use.*player 1 total: [0-9]+.*memory after match 2 of 2"
                     FAIL_REGULAR_EXPRESSION "Flick faster")
