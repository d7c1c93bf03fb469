# Whole-program checks of --record-audio: the file it writes, a file it cannot write, a missing name.
add_test(NAME cli.record_audio COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft> -DFRAMES=120
         -DOUT=${CMAKE_CURRENT_BINARY_DIR}/cli_record_audio.wav -P ${CMAKE_SOURCE_DIR}/tests/app/record_audio.cmake)
add_test(NAME cli.record_audio_unwritable COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
         "-DARGS=--headless;--frames;5;--record-audio;/nonexistent-folder/match.wav"
         -DCODE=1 -DMATCH=cannot\ record -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
add_test(NAME cli.record_audio_without_file COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft> "-DARGS=--record-audio"
         -DCODE=2 -DMATCH=record-audio -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
# A device that takes nothing: the recording fails aloud, naming the file.
add_test(NAME cli.record_audio_device_full COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:alleycraft>
         "-DARGS=--headless;--frames;120;--record-audio;/dev/full;--settings;${CMAKE_BINARY_DIR}/cli-test-settings.json"
         -DCODE=1 -DMATCH=/dev/full -P ${CMAKE_SOURCE_DIR}/tests/app/expect_exit.cmake)
