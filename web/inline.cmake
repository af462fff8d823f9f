# Writes OUTPUT: TEMPLATE with its markers @STYLE@, @MODULE@ and @SCRIPT@
# (in this order) replaced by the files of the list STYLE joined in their
# order, the file MODULE and the files of the list SCRIPTS joined in their
# order. What is put in is never searched for the next marker.
#
# The scripts are joined into one strict-mode block, each file's part
# headed by its name: their top-level declarations are the block's, seen by
# the files after them and by nothing outside the page's script.
#
# The module and the script go inside <script> elements, which end at the
# first "</script": written "<\/script", as JavaScript reads it the same in
# any string, comment or regular expression.
file(READ ${TEMPLATE} rest)
set(STYLE_TEXT "")
foreach(style IN LISTS STYLE)
    file(READ ${style} text)
    string(APPEND STYLE_TEXT "${text}")
endforeach()
file(READ ${MODULE} MODULE_TEXT)
set(SCRIPT_TEXT "\"use strict\";\n{\n")
foreach(script IN LISTS SCRIPTS)
    file(READ ${script} text)
    cmake_path(GET script FILENAME name)
    string(APPEND SCRIPT_TEXT "// ---- js/${name}\n${text}")
endforeach()
string(APPEND SCRIPT_TEXT "}")
foreach(code IN ITEMS MODULE_TEXT SCRIPT_TEXT)
    string(REPLACE "</script" "<\\/script" ${code} "${${code}}")
endforeach()
set(page "")
foreach(part IN ITEMS STYLE MODULE SCRIPT)
    string(FIND "${rest}" "@${part}@" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${TEMPLATE}: no @${part}@ (after the markers before it)")
    endif()
    string(SUBSTRING "${rest}" 0 ${at} before)
    string(LENGTH "@${part}@" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
    string(APPEND page "${before}${${part}_TEXT}")
endforeach()
string(APPEND page "${rest}")
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
