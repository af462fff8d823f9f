cmake_minimum_required(VERSION 3.25)
# The README's example program is the one the Makefile consumer builds and
# runs: its code block must match that file after its heading comment.
# Expects README and EXAMPLE.
file(READ "${README}" readme)
string(FIND "${readme}" "```cpp\n" start)
if(start EQUAL -1)
    message(FATAL_ERROR "no C++ code block in ${README}")
endif()
math(EXPR start "${start} + 7")
string(SUBSTRING "${readme}" ${start} -1 rest)
string(FIND "${rest}" "```" end)
string(SUBSTRING "${rest}" 0 ${end} shown)

file(READ "${EXAMPLE}" example)
string(REGEX REPLACE "^(//[^\n]*\n)+" "" example "${example}")
if(NOT shown STREQUAL example)
    message(FATAL_ERROR "the README's example differs from ${EXAMPLE}:\n--- README\n${shown}--- file\n${example}")
endif()
