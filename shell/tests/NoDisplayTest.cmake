# A program started where no window can open: one line on standard error
# that names what is missing, and status 1 (no abort, no core file).
#   cmake -DPROGRAM=<program> -DPYTHON=<python3> -P NoDisplayTest.cmake
# PYTHON leaves a dead compositor's socket behind (bound, then closed).
get_filename_component(name "${PROGRAM}" NAME)
foreach(variable QT_QPA_PLATFORM WAYLAND_DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE DISPLAY)
  unset(ENV{${variable}})
endforeach()

# A runtime folder of its own, on a short path (a socket's path has room for
# 107 bytes): a dead compositor left dead-0 there, nothing is at wayland-0.
string(RANDOM LENGTH 8 tag)
set(runtime "/tmp/korvane-no-display-${tag}")
file(MAKE_DIRECTORY "${runtime}")
set(ENV{XDG_RUNTIME_DIR} "${runtime}")
set(needs "${name} needs a graphical session: ")
# what is set (NAME=VALUE, comma-separated, or "nothing"); the line expected
set(cases
  "nothing|${needs}DISPLAY is not set (nor WAYLAND_DISPLAY)"
  "DISPLAY=:9871|${needs}cannot connect to display :9871"
  "WAYLAND_DISPLAY=wayland-5|${needs}cannot connect to Wayland display wayland-5, and DISPLAY is not set"
  "QT_QPA_PLATFORM=wayland|${needs}cannot connect to Wayland display wayland-0"
  "WAYLAND_DISPLAY=wayland-0,DISPLAY=:9871|${needs}cannot connect to Wayland display wayland-0, and cannot connect to display :9871"
  "WAYLAND_DISPLAY=dead-0|${needs}cannot connect to Wayland display dead-0, and DISPLAY is not set")
execute_process(COMMAND "${PYTHON}" -c "import socket; socket.socket(socket.AF_UNIX).bind('${runtime}/dead-0')"
  RESULT_VARIABLE bound)
if(NOT bound STREQUAL "0")
  file(REMOVE_RECURSE "${runtime}")
  message(FATAL_ERROR "could not leave a socket at ${runtime}/dead-0 with '${PYTHON}': ${bound}")
endif()

set(failure "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 setting)
  list(GET parts 1 expected)
  set(assignments "")
  if(NOT setting STREQUAL "nothing")
    string(REPLACE "," ";" assignments "${setting}")
  endif()
  # Set here, not through "cmake -E env", which would turn an abort into status 1.
  set(variables "")
  foreach(assignment IN LISTS assignments)
    string(FIND "${assignment}" "=" at)
    string(SUBSTRING "${assignment}" 0 ${at} variable)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${assignment}" ${at} -1 value)
    set(ENV{${variable}} "${value}")
    list(APPEND variables ${variable})
  endforeach()
  execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  foreach(variable IN LISTS variables)
    unset(ENV{${variable}})
  endforeach()
  if(NOT status STREQUAL "1")
    set(failure "${setting}: status '${status}', not 1; standard error:\n${err}")
  elseif(NOT err STREQUAL "${expected}\n")
    set(failure "${setting}: standard error is\n'${err}'\nnot\n'${expected}'")
  elseif(NOT out STREQUAL "")
    set(failure "${setting}: said on standard output: ${out}")
  endif()
  if(failure)
    break()
  endif()
endforeach()
file(REMOVE_RECURSE "${runtime}")
if(failure)
  message(FATAL_ERROR "${failure}")
endif()
