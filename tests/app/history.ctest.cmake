# The match history from the command line: autoplay keeps nothing unless --history names a file;
# --stats (with its --alley and --opponent filters) and --export-history read what a seeded match wrote.
add_test(NAME cli.history_autoplay_stats COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
         -DDIR=${CMAKE_BINARY_DIR}/cli-history -P ${CMAKE_SOURCE_DIR}/tests/app/history_cli.cmake)
