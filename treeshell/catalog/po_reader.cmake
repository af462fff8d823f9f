# Reads a catalog in gettext's PO format as treeshell writes them (see the
# comment at the top of en.po): entries of msgctxt, msgid and msgstr, each
# a quoted string on its line followed by continuation lines, "#" lines
# and the header entry (no msgctxt, empty msgid) passed over. An entry ends
# at a blank line or where the next one's msgctxt or msgid begins. The
# page's reader, web/build/po.mjs, reads them the same way.
#
# po_read(FILE PREFIX) sets PREFIX_KEYS to the keys in the file's order and,
# for each KEY, PREFIX_ID_<KEY> and PREFIX_STR_<KEY> to the bodies of its
# msgid and msgstr: the quoted pieces without their quotes, joined, escapes
# (\n, \", \\, \t) kept as written, as a C++ string literal holds them.
# PREFIX_ERRORS lists what was malformed ("LINE: what"), empty when nothing.
# Never builds a CMake list of texts: a text may hold ";" and brackets.

# Ends the entry that po_read has read, if any (a macro of po_read: its
# variables are po_read's, and PARENT_SCOPE is po_read's caller).
macro(po_end_entry)
    if(NOT field STREQUAL "")
        # Keep the entry unless it is the header.
        if(have_context)
            if("${context}" IN_LIST keys)
                list(APPEND errors "${line_number}: key '${context}' twice")
            endif()
            list(APPEND keys "${context}")
            set(${prefix}_ID_${context} "${id}" PARENT_SCOPE)
            set(${prefix}_STR_${context} "${str}" PARENT_SCOPE)
        elseif(NOT id STREQUAL "")
            list(APPEND errors "${line_number}: an entry without msgctxt")
        endif()
        set(field "")
        set(context "")
        set(id "")
        set(str "")
        set(have_context FALSE)
    endif()
endmacro()

function(po_read file prefix)
    file(READ "${file}" text)
    set(keys "")
    set(errors "")
    set(field "")
    set(context "")
    set(id "")
    set(str "")
    set(have_context FALSE)
    set(line_number 0)
    string(APPEND text "\n\n")
    while(NOT text STREQUAL "")
        string(FIND "${text}" "\n" end)
        string(SUBSTRING "${text}" 0 ${end} line)
        math(EXPR after "${end} + 1")
        string(SUBSTRING "${text}" ${after} -1 text)
        math(EXPR line_number "${line_number} + 1")
        string(REGEX REPLACE "\r$" "" line "${line}")
        if(line STREQUAL "" OR line MATCHES "^#")
            if(line STREQUAL "")
                po_end_entry()
            endif()
            continue()
        endif()
        if(line MATCHES "^(msgctxt|msgid|msgstr) \"(.*)\"$")
            set(keyword "${CMAKE_MATCH_1}")
            set(body "${CMAKE_MATCH_2}")
            # A msgctxt, or a msgid not after its msgctxt, begins a new entry.
            if(keyword STREQUAL "msgctxt" OR (keyword STREQUAL "msgid" AND NOT field STREQUAL "msgctxt"))
                po_end_entry()
            endif()
            set(field "${keyword}")
            if(field STREQUAL "msgctxt")
                set(have_context TRUE)
            endif()
        elseif(line MATCHES "^\"(.*)\"$" AND NOT field STREQUAL "")
            set(body "${CMAKE_MATCH_1}")
        else()
            list(APPEND errors "${line_number}: not an entry's line")
            continue()
        endif()
        if(field STREQUAL "msgctxt")
            string(APPEND context "${body}")
        elseif(field STREQUAL "msgid")
            string(APPEND id "${body}")
        else()
            string(APPEND str "${body}")
        endif()
    endwhile()
    set(${prefix}_KEYS "${keys}" PARENT_SCOPE)
    set(${prefix}_ERRORS "${errors}" PARENT_SCOPE)
endfunction()

# The identifier of the key `key` in C++: each "." and "-" an "_"
# (help.append.summary: help_append_summary).
function(po_identifier key out)
    string(REGEX REPLACE "[.-]" "_" identifier "${key}")
    set(${out} "${identifier}" PARENT_SCOPE)
endfunction()
