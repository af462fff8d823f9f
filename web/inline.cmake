# Writes OUTPUT: TEMPLATE with its markers @STYLE@, @MODULE@ and @SCRIPT@
# (in this order) replaced by the files STYLE, MODULE and SCRIPT. What is
# put in is never searched for the next marker.
#
# The module and the script go inside <script> elements, which end at the
# first "</script": written "<\/script", as JavaScript reads it the same in
# any string, comment or regular expression.
file(READ ${TEMPLATE} rest)
file(READ ${STYLE} STYLE_TEXT)
file(READ ${MODULE} MODULE_TEXT)
file(READ ${SCRIPT} SCRIPT_TEXT)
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
