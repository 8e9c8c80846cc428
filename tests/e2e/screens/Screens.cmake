# Plays screens.scenario with the real game drawing offscreen (SDL's offscreen driver over Mesa),
# then checks each screenshot against the state dumped with it.
#   cmake -DGROVE=grove -DCHECK=grove_shot_check -DSCRIPT=file -DWORK=dir -DSCREENS="level;grid" -P Screens.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
unset(ENV{LC_ALL})
unset(ENV{LANGUAGE})
set(ENV{LANG} C)
set(ENV{ALSOFT_DRIVERS} null)
set(ENV{SDL_VIDEODRIVER} offscreen)
execute_process(COMMAND "${GROVE}" --data-dir "${WORK}/user" --script "${SCRIPT}" WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the scenario failed (${code}):\n${err}\n${out}")
endif()
string(REPLACE "|" ";" SCREENS "${SCREENS}")
set(failed "")
foreach(screen ${SCREENS})
  execute_process(COMMAND "${CHECK}" ${screen} "${WORK}/shots/${screen}.png" "${WORK}/shots/${screen}.json"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "${out}${err}")
  if(NOT code EQUAL 0)
    list(APPEND failed ${screen})
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "screens that do not look right: ${failed} (pictures in ${WORK}/shots)")
endif()
