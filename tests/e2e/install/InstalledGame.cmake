# Installs the build into a fresh prefix and plays the installed copy: the binary, the assets, the
# menu entry and the icon land in their places, the installed game draws a screenshot, and it
# reads the installed assets (with the installed shaders taken away it cannot start).
#   cmake -DBUILD=dir -DPREFIX=dir -P InstalledGame.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
foreach(f bin/grove share/grove/settings.json share/grove/scenes/main.json share/grove/shaders/Gui.frag
          share/grove/sprites/button_home.png share/applications/grove.desktop
          share/icons/hicolor/256x256/apps/grove.png share/icons/hicolor/scalable/apps/grove.svg)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/grove.desktop entry)
if(NOT entry MATCHES "Exec=grove" OR NOT entry MATCHES "Icon=grove")
  message(FATAL_ERROR "the menu entry does not start grove with its icon:\n${entry}")
endif()

set(ENV{GROVE_ASSETS} "")
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{ALSOFT_DRIVERS} null)
execute_process(COMMAND ${PREFIX}/bin/grove --data-dir ${PREFIX}/user --screenshot ${PREFIX}/shot.png --at 0.5
                WORKING_DIRECTORY ${PREFIX} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${PREFIX}/shot.png)
  message(FATAL_ERROR "the installed grove did not draw (${rc}):\n${out}${err}")
endif()

file(RENAME ${PREFIX}/share/grove/shaders ${PREFIX}/share/grove/shaders.away)
execute_process(COMMAND ${PREFIX}/bin/grove --data-dir ${PREFIX}/user --screenshot ${PREFIX}/shot2.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "shader")
  message(FATAL_ERROR "without its installed shaders the installed grove still started (${rc}): it reads assets from elsewhere\n${err}")
endif()
message(STATUS "installed grove: ${out}")
