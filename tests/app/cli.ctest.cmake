# Whole-program checks of the alleycraft executable's command line.
add_test(NAME cli.headless_frames COMMAND alleycraft --headless --frames 10 --settings ${CMAKE_BINARY_DIR}/cli-test-settings.json)
add_test(NAME cli.help COMMAND alleycraft --help)
set_tests_properties(cli.help PROPERTIES PASS_REGULAR_EXPRESSION "--frames N")
add_test(NAME cli.unknown_option COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft> -DARGS=--bogus
         -DCODE=2 -DMATCH=--bogus -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
add_test(NAME cli.malformed_value COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft> "-DARGS=--frames;ten"
         -DCODE=2 -DMATCH=ten -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
add_test(NAME cli.missing_value COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft> "-DARGS=--seed"
         -DCODE=2 -DMATCH=--seed -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
add_test(NAME cli.lane_lab_gutter COMMAND alleycraft --headless --lane-lab 0.65,0,7.5)
set_tests_properties(cli.lane_lab_gutter PROPERTIES PASS_REGULAR_EXPRESSION "standing: 1-2-3-4-5-6-7-8-9-10\ndown: 0")
add_test(NAME cli.lane_lab_malformed COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft> "-DARGS=--lane-lab;0.1,fast"
         -DCODE=2 -DMATCH=--lane-lab -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
# A real ball from the foul line: its track every 5 ft, then where it turned, entered and left.
add_test(NAME cli.throw_track COMMAND alleycraft --headless --throw 22,-2.8,17,350,45 --oil 40)
set_tests_properties(cli.throw_track PROPERTIES PASS_REGULAR_EXPRESSION
  "at 0 ft: board 22.0 height 0.0 mm speed 17.0 mph heading -2.8 skid\n.*at 60 ft: .*\nbreakpoint: board [0-9.]+ at [0-9.]+ ft\nentry: board [0-9.]+ angle [0-9.]+ speed [0-9.]+ mph\nexit: board [0-9.]+\nstanding: ")
add_test(NAME cli.throw_out_of_range COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft> "-DARGS=--throw;45,0,17,350,45"
         "-DMATCH=board 1 to 39" -DCODE=2 -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
add_test(NAME cli.oil_without_throw COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft> "-DARGS=--oil;40"
         -DCODE=2 -DMATCH=--throw -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
# A match that is only played (no report asked for) prints nothing on standard output.
add_test(NAME cli.match_logs_to_stderr COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
         "-DARGS=--headless;--alley;1;--opponent;computer;--frames;600;--settings;${CMAKE_BINARY_DIR}/cli-test-settings.json"
         -P ${CMAKE_SOURCE_DIR}/tests/app/expect_quiet_stdout.cmake)
add_test(NAME cli.best_ball_needs_a_capture COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft> "-DARGS=--best-ball;--autoplay"
         -DCODE=2 -DMATCH=--screenshot -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
