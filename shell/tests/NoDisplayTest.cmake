# A program started where no window can open: one line on standard error
# that names what is missing, and status 1 (no abort, no core file).
#   cmake -DPROGRAM=<program> -P NoDisplayTest.cmake
get_filename_component(name "${PROGRAM}" NAME)
unset(ENV{QT_QPA_PLATFORM})
unset(ENV{WAYLAND_DISPLAY})

# what is set; the line expected
set(cases
  "unset|${name} needs a graphical session: DISPLAY is not set (nor WAYLAND_DISPLAY)"
  ":9871|${name} needs a graphical session: cannot connect to display :9871")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 display)
  list(GET parts 1 expected)
  if(display STREQUAL "unset")
    unset(ENV{DISPLAY})
  else()
    set(ENV{DISPLAY} "${display}")
  endif()
  execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  if(NOT status STREQUAL "1")
    message(FATAL_ERROR "DISPLAY ${display}: status '${status}', not 1; standard error:\n${err}")
  endif()
  if(NOT err STREQUAL "${expected}\n")
    message(FATAL_ERROR "DISPLAY ${display}: standard error is\n'${err}'\nnot\n'${expected}'")
  endif()
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "DISPLAY ${display}: said on standard output: ${out}")
  endif()
endforeach()
