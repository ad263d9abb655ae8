# Writes one system's text of the manual. man/kvadratna.1.in holds both:
# the manual page (SYSTEM unix), and the Windows zips' README.txt (SYSTEM
# windows), which a Windows user reads in a text editor, so that what is
# true on both is written once.
#
#   cmake -DSOURCE=man/kvadratna.1.in -DSYSTEM=unix|windows -DOUTPUT=FILE
#         [-DGROFF=PATH | -DRENDERED=FILE]
#         [-DPROJECT_VERSION=VERSION -DRELEASE_DATE=YYYY-MM-DD]
#         [-DEXPECTED=FILE] -P manual.cmake
#
# In the source, the lines after a line ".\" #if SYSTEM" belong to that
# system's text alone, up to ".\" #else", after which they belong to the
# other's, or ".\" #endif"; blocks do not nest. @PROGRAM@ is the program's
# name on the system.
#
# With GROFF the text is rendered as plain ASCII, as the Windows text is.
# Where there is no groff, RENDERED names that rendering as kept in the
# source tree, and the source is not read. @PROJECT_VERSION@ and
# @RELEASE_DATE@ are filled in last, where given: a rendering without them
# is the same for every release. With EXPECTED, OUTPUT must come out the
# same as that file, and the message says how to renew it where it does
# not.
cmake_minimum_required(VERSION 3.25)
set(marker_prefix ".\\\" #")

if(DEFINED RENDERED)
  file(READ "${RENDERED}" text)
else()
  if(SYSTEM STREQUAL "unix")
    set(program kvadratna)
  elseif(SYSTEM STREQUAL "windows")
    set(program kvadratna.exe)
  else()
    message(FATAL_ERROR "SYSTEM is unix or windows, not '${SYSTEM}'")
  endif()
  file(READ "${SOURCE}" source)
  set(text "")
  set(block "")   # the system of the block we are in, or empty outside one
  set(keep ON)
  set(number 0)
  while(NOT source STREQUAL "")
    math(EXPR number "${number} + 1")
    string(FIND "${source}" "\n" end)
    if(end EQUAL -1)
      set(line "${source}")
      set(source "")
    else()
      string(SUBSTRING "${source}" 0 ${end} line)
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${source}" ${end} -1 source)
    endif()
    set(where "${SOURCE}:${number}")
    if(line MATCHES "^\\.\\\\\" #if (.*)$")
      if(NOT block STREQUAL "")
        message(FATAL_ERROR "${where}: #if inside the #if of line ${block_line}")
      endif()
      set(block "${CMAKE_MATCH_1}")
      set(block_line ${number})
      if(NOT block MATCHES "^(unix|windows)$")
        message(FATAL_ERROR "${where}: #if unix or #if windows, not #if ${block}")
      endif()
      string(COMPARE EQUAL "${block}" "${SYSTEM}" keep)
    elseif(line STREQUAL "${marker_prefix}else")
      if(block STREQUAL "")
        message(FATAL_ERROR "${where}: #else without #if")
      endif()
      if(keep)
        set(keep OFF)
      else()
        set(keep ON)
      endif()
    elseif(line STREQUAL "${marker_prefix}endif")
      if(block STREQUAL "")
        message(FATAL_ERROR "${where}: #endif without #if")
      endif()
      set(block "")
      set(keep ON)
    elseif(line MATCHES "^\\.\\\\\" #")
      message(FATAL_ERROR "${where}: not #if, #else or #endif: ${line}")
    elseif(keep)
      string(APPEND text "${line}\n")
    endif()
  endwhile()
  if(NOT block STREQUAL "")
    message(FATAL_ERROR "${SOURCE}:${block_line}: #if without #endif")
  endif()
  string(REPLACE "@PROGRAM@" "${program}" text "${text}")

  if(DEFINED GROFF)
    # No bold or underline by overstriking, which a text editor would show
    # as letters and backspaces, and no word split at a line's end, which
    # a search for it would miss.
    set(page "${OUTPUT}.page")
    file(WRITE "${page}" "${text}")
    execute_process(COMMAND "${GROFF}" -man -Tascii -P-c -P-b -P-u -P-o -rHY=0 "${page}"
      OUTPUT_VARIABLE text ERROR_VARIABLE warnings RESULT_VARIABLE status)
    file(REMOVE "${page}")
    if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
      message(FATAL_ERROR "groff could not render the ${SYSTEM} text of ${SOURCE} as plain ASCII:\n${warnings}")
    endif()
    # A text file has no pages: no page header and footer, the first line
    # and the last, and no blank lines beside them. (.TH prints the header
    # before the page could redefine the macro that does.)
    if(NOT text MATCHES "^KVADRATNA\\(1\\)[^\n]*\n\n*(.*[^\n])\n+[^\n]*KVADRATNA\\(1\\)\n$")
      message(FATAL_ERROR "groff's rendering of ${SOURCE} does not start and end with its page header and footer")
    endif()
    set(text "${CMAKE_MATCH_1}\n")
  endif()
endif()

if(DEFINED PROJECT_VERSION)
  string(REPLACE "@PROJECT_VERSION@" "${PROJECT_VERSION}" text "${text}")
  string(REPLACE "@RELEASE_DATE@" "${RELEASE_DATE}" text "${text}")
endif()
file(WRITE "${OUTPUT}" "${text}")

if(DEFINED EXPECTED)
  file(READ "${EXPECTED}" expected)
  if(NOT text STREQUAL expected)
    message(FATAL_ERROR "${EXPECTED} is not the ${SYSTEM} text of ${SOURCE} as rendered now, "
      "which is in ${OUTPUT}. Where the source changed, renew it:\n"
      "  cmake -DSOURCE=${SOURCE} -DSYSTEM=${SYSTEM} -DGROFF=${GROFF} -DOUTPUT=${EXPECTED} -P ${CMAKE_CURRENT_LIST_FILE}")
  endif()
endif()
