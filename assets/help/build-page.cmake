# Makes one help page from its source.
#
#   cmake -DSOURCE=<page.htm> -DFRAGMENTS=<dir> -DOUTPUT=<file> -P build-page.cmake
#
# A line that reads exactly
#   <!-- include: NAME -->
# is replaced by the whole of the file NAME (relative to FRAGMENTS), whose own
# include lines are replaced in turn; every other byte is copied unchanged.
# A fragment that cannot be found stops the build with the page, the line and
# the name of the missing fragment.

cmake_minimum_required(VERSION 3.20)

foreach(var SOURCE FRAGMENTS OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "build-page.cmake: -D${var}=... is required")
  endif()
endforeach()

set(marker_open "<!-- include: ")
set(marker_close " -->")
string(LENGTH "${marker_open}" open_length)
string(LENGTH "${marker_close}" close_length)
# Deep enough for any real nesting; a fragment that includes itself stops here.
set(max_depth 8)

# Expands the include lines of `text`, read from `origin`, into `out_var`.
function(expand_includes text origin depth out_var)
  if(depth GREATER max_depth)
    message(FATAL_ERROR "${origin}: includes nested more than ${max_depth} deep (does a fragment include itself?)")
  endif()
  set(result "")
  set(line_number 0)
  string(LENGTH "${text}" remaining)
  while(remaining GREATER 0)
    math(EXPR line_number "${line_number} + 1")
    string(FIND "${text}" "\n" newline)
    if(newline EQUAL -1)
      set(line "${text}")
      set(ending "")
      set(text "")
    else()
      string(SUBSTRING "${text}" 0 ${newline} line)
      set(ending "\n")
      math(EXPR next "${newline} + 1")
      string(SUBSTRING "${text}" ${next} -1 text)
    endif()
    string(LENGTH "${text}" remaining)

    string(LENGTH "${line}" line_length)
    set(is_marker FALSE)
    if(line_length GREATER open_length)
      string(SUBSTRING "${line}" 0 ${open_length} head)
      math(EXPR tail_start "${line_length} - ${close_length}")
      string(SUBSTRING "${line}" ${tail_start} -1 tail)
      if(head STREQUAL marker_open AND tail STREQUAL marker_close)
        set(is_marker TRUE)
      endif()
    endif()

    if(is_marker)
      math(EXPR name_length "${line_length} - ${open_length} - ${close_length}")
      string(SUBSTRING "${line}" ${open_length} ${name_length} name)
      set(fragment "${FRAGMENTS}/${name}")
      if(name STREQUAL "" OR NOT EXISTS "${fragment}" OR IS_DIRECTORY "${fragment}")
        message(FATAL_ERROR "${origin}:${line_number}: help fragment \"${name}\" not found (looked for ${fragment})")
      endif()
      file(READ "${fragment}" fragment_text)
      math(EXPR inner_depth "${depth} + 1")
      expand_includes("${fragment_text}" "${fragment}" ${inner_depth} expanded)
      string(APPEND result "${expanded}")
    else()
      string(APPEND result "${line}${ending}")
    endif()
  endwhile()
  set(${out_var} "${result}" PARENT_SCOPE)
endfunction()

file(READ "${SOURCE}" page)
expand_includes("${page}" "${SOURCE}" 0 built)
# Written beside the target and renamed, so a stopped build never leaves half a page.
file(WRITE "${OUTPUT}.part" "${built}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
