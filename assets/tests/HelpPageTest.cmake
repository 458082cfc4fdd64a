# Builds help pages from the fixture in tests/help-page with the build's own
# page script and checks the results.
#   cmake -DBUILD_PAGE=<build-page.cmake> -DFIXTURE=<dir> -DWORK=<dir> -P HelpPageTest.cmake

set(failures 0)
macro(fail text)
  message(SEND_ERROR "${text}")
  math(EXPR failures "${failures} + 1")
endmacro()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Runs the page script on fixture page `source`; sets build_result, build_error.
macro(build_page source output)
  execute_process(
    COMMAND ${CMAKE_COMMAND} "-DSOURCE=${FIXTURE}/${source}" "-DFRAGMENTS=${FIXTURE}"
            "-DOUTPUT=${WORK}/${output}" -P "${BUILD_PAGE}"
    RESULT_VARIABLE build_result
    OUTPUT_VARIABLE build_output
    ERROR_VARIABLE build_error)
endmacro()

# Include lines replaced (nested ones too, and a fragment without a final
# newline), everything else byte for byte: text CMake would otherwise read
# as lists, variables or escapes, UTF-8, a marker inside a line, a near-marker.
build_page(page.htm page.htm)
if(NOT build_result EQUAL 0)
  fail("building page.htm failed: ${build_error}")
else()
  file(READ "${WORK}/page.htm" got HEX)
  file(READ "${FIXTURE}/expected.htm" want HEX)
  if(NOT got STREQUAL want)
    file(READ "${WORK}/page.htm" got_text)
    fail("page.htm built as:\n${got_text}\nnot as expected.htm")
  endif()
endif()

# Errors: the build stops, says which page, line and fragment, and leaves no page.
foreach(case
    "missing.htm|missing.htm:2: help fragment \"common/absent.htm\" not found"
    "looping.htm|common/loop.htm: includes nested more than 8 deep")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 source)
  list(GET parts 1 message_part)
  build_page(${source} ${source})
  if(build_result EQUAL 0)
    fail("${source} built although it cannot be")
  endif()
  # CMake wraps long messages; compare with the line breaks folded.
  string(REGEX REPLACE "[ \n]+" " " flat_error "${build_error}")
  string(FIND "${flat_error}" "${message_part}" at)
  if(at EQUAL -1)
    fail("${source}: expected \"${message_part}\" in:\n${build_error}")
  endif()
  if(EXISTS "${WORK}/${source}")
    fail("${source}: a page was written although the build failed")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} help page check(s) failed")
endif()
