# Plays one scenario with the built grove in a fresh folder of its own and checks the exit code
# (and, for runs that are meant to fail, the message on standard error).
#   cmake -DGROVE=path/to/grove -DSCRIPT=file -DWORK=folder [-DEXPECT_EXIT=0] [-DSTDIN=ON]
#         [-DWINDOWED=ON] [-DGROVE_ARGS="--scene|scenes/x.json"] [-DMATCH=regex]
#         [-DEXPECT_PNG=file under WORK] -P RunScenario.cmake
# WINDOWED leaves out --headless: the scenario draws (offscreen) and can take screenshots.
# With -DTHEN=second.scenario the run goes on in a second program run over the same folders, after
# -DSQL="statement" (if given) was run on the preference store's file: how a damaged store is made.
# GROVE_ARGS separates its words with | (a ; would be split on the way here).
if(NOT DEFINED EXPECT_EXIT)
  set(EXPECT_EXIT 0)
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# The same device every time: English unless the scenario sets a language, no sound card, no
# display, and user folders inside the work folder.
unset(ENV{LC_ALL})
unset(ENV{LC_MESSAGES})
unset(ENV{LANGUAGE})
set(ENV{LANG} C)
set(ENV{ALSOFT_DRIVERS} null)
set(ENV{SDL_VIDEODRIVER} offscreen)

string(REPLACE "|" ";" extra "${GROVE_ARGS}")
set(command "${GROVE}" --data-dir "${WORK}/user" ${extra})
if(NOT WINDOWED)
  list(INSERT command 1 --headless)
endif()

# One run of grove on `script`; fails the test unless it exits with `expected`.
function(play script expected)
  if(STDIN)
    execute_process(COMMAND ${command} --script - INPUT_FILE "${script}" WORKING_DIRECTORY "${WORK}"
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  else()
    execute_process(COMMAND ${command} --script "${script}" WORKING_DIRECTORY "${WORK}"
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  endif()
  if(NOT "${code}" STREQUAL "${expected}")
    message(FATAL_ERROR "grove exited with ${code}, expected ${expected} (${script})\n--- stderr:\n${err}\n--- stdout:\n${out}")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()

if(DEFINED THEN)
  play("${SCRIPT}" 0)
  if(DEFINED SQL)
    execute_process(COMMAND sqlite3 "${WORK}/user/data/prefs.db" "${SQL}" RESULT_VARIABLE code ERROR_VARIABLE sql_err)
    if(NOT code EQUAL 0)
      message(FATAL_ERROR "sqlite3 could not change the store: ${sql_err}")
    endif()
  endif()
  play("${THEN}" "${EXPECT_EXIT}")
else()
  play("${SCRIPT}" "${EXPECT_EXIT}")
endif()

if(DEFINED MATCH AND NOT err MATCHES "${MATCH}")
  message(FATAL_ERROR "standard error does not match '${MATCH}':\n${err}")
endif()
if(DEFINED EXPECT_PNG)
  set(png "${WORK}/${EXPECT_PNG}")
  if(NOT EXISTS "${png}")
    message(FATAL_ERROR "no picture at ${png}\n--- stderr:\n${err}")
  endif()
  file(READ "${png}" signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${png} is not a PNG file (it starts ${signature})")
  endif()
endif()
