# Writes OUTPUT: the page TEMPLATE with the style sheet STYLE, the compiled
# module MODULE (its WebAssembly inside it, as base64) and the page's SCRIPT
# put in place of @STYLE@, @MODULE@ and @SCRIPT@, and VERSION in place of
# @VERSION@: one file that needs no other.
cmake_policy(VERSION 3.25)  # a script takes no policies from the project
foreach(input IN ITEMS TEMPLATE STYLE MODULE SCRIPT)
  file(READ "${${input}}" ${input}_text)
endforeach()

# Inside a script element the HTML parser stops at the first "</script", and
# "<!--" with "<script" can change where that is; no inlined script may hold
# either, which also holds for a style element's "</style".
foreach(script IN ITEMS MODULE SCRIPT)
  string(TOLOWER "${${script}_text}" lower)
  foreach(bad IN ITEMS "</script" "<!--" "<script")
    string(FIND "${lower}" "${bad}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${${script}} holds \"${bad}\", which would end its script element early")
    endif()
  endforeach()
endforeach()
string(TOLOWER "${STYLE_text}" lower)
string(FIND "${lower}" "</style" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "${STYLE} holds \"</style\"")
endif()

# The template is cut at its placeholders before anything goes in, so that
# nothing inserted (a style sheet's @media, say) is read as one.
string(REPLACE "@VERSION@" "${VERSION}" page "${TEMPLATE_text}")
set(pieces)
set(rest "${page}")
foreach(name IN ITEMS STYLE MODULE SCRIPT)
  string(FIND "${rest}" "@${name}@" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} must hold @STYLE@, @MODULE@ and @SCRIPT@, in that order")
  endif()
  string(SUBSTRING "${rest}" 0 ${at} before)
  string(APPEND pieces "${before}${${name}_text}")
  string(LENGTH "@${name}@" length)
  math(EXPR after "${at} + ${length}")
  string(SUBSTRING "${rest}" ${after} -1 rest)
endforeach()
file(WRITE "${OUTPUT}" "${pieces}${rest}")
