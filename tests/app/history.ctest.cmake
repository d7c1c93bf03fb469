# The match history from the command line: autoplay keeps nothing unless --history names a file;
# --stats (with its --alley and --opponent filters) and --export-history read what a seeded match wrote.
add_test(NAME cli.history_autoplay_stats COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
         -DDIR=${CMAKE_BINARY_DIR}/cli-history -P ${CMAKE_SOURCE_DIR}/tests/app/history_cli.cmake)
# A settings path the settings store refuses (a link to a file that is not settings) vouches for no
# folder: the game plays, says why it keeps no history, and creates nothing beside the link.
add_test(NAME cli.history_beside_refused_settings COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
         -DDIR=${CMAKE_BINARY_DIR}/cli-history-refused -P ${CMAKE_SOURCE_DIR}/tests/app/history_refused.cmake)
