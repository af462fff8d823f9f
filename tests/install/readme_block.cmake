# readme_block(<readme> <marker> <out-var>): the first indented code block
# of the README (lines of four blanks) after the first line that starts
# with <marker>, without the indentation, as one text: a shell script.
# Read as one string, not as a list of lines, so that a line ending in a
# backslash stays as it is.
function(readme_block readme marker out_var)
    file(READ "${readme}" text)
    string(FIND "${text}" "\n${marker}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "no line starting with \"${marker}\" in ${readme}")
    endif()
    string(SUBSTRING "${text}" ${at} -1 text)
    if(NOT text MATCHES "\n\n((    [^\n]*\n)+)")
        message(FATAL_ERROR "no indented code block after \"${marker}\" in ${readme}")
    endif()
    string(REGEX REPLACE "(^|\n)    " "\\1" block "${CMAKE_MATCH_1}")
    set(${out_var} "${block}" PARENT_SCOPE)
endfunction()
