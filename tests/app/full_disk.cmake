# A full disk, as a small tmpfs mounted for the test (needs root; skipped otherwise): --record-audio
# and --screenshot must exit 1 naming the file, a WAV left behind must hold every byte its header
# claims, and a screenshot must leave no part of a picture. EXE is the game, DIR an empty folder.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND mount -t tmpfs -o size=128k tmpfs ${DIR} RESULT_VARIABLE mounted OUTPUT_QUIET ERROR_QUIET)
if(NOT mounted EQUAL 0)
  message("SKIPPED: cannot mount a small tmpfs here (not root)")
  return()
endif()
set(problems "")

execute_process(COMMAND ${EXE} --headless --frames 120 --record-audio ${DIR}/match.wav --settings ${DIR}/none/s.json
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "${DIR}/match.wav")
  string(APPEND problems "--record-audio on a full disk: exit code ${rc}, said: ${err}\n")
endif()
if(EXISTS ${DIR}/match.wav)
  file(SIZE ${DIR}/match.wav size)
  file(READ ${DIR}/match.wav claim OFFSET 40 LIMIT 4 HEX)
  string(REGEX REPLACE "^(..)(..)(..)(..)$" "\\4\\3\\2\\1" claim "${claim}")
  math(EXPR claimed "0x${claim} + 44")
  if(claimed GREATER size)
    string(APPEND problems "the WAV's header claims ${claimed} bytes; the file holds ${size}\n")
  endif()
  file(REMOVE ${DIR}/match.wav)
endif()

# The whole disk taken but for a little, so the picture cannot fit.
execute_process(COMMAND dd if=/dev/zero of=${DIR}/filler bs=1k count=120 OUTPUT_QUIET ERROR_QUIET)
set(ENV{SDL_VIDEODRIVER} offscreen)
execute_process(COMMAND ${EXE} --screenshot ${DIR}/shot.png --frames 1 --settings ${DIR}/none/s.json
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "${DIR}/shot.png")
  string(APPEND problems "--screenshot on a full disk: exit code ${rc}, said: ${err}\n")
endif()
file(GLOB left ${DIR}/shot*)
if(left)
  string(APPEND problems "--screenshot on a full disk left ${left}\n")
endif()

execute_process(COMMAND umount ${DIR})
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
