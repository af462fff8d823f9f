# Turns one catalog into C++ for the build (run as cmake -P):
#   -DREFERENCE=en.po   the catalog whose keys, in its order, are TextKey
#   -DCATALOG=LL.po     the catalog to turn into a table
#   -DTABLE=kGermanTexts the name of the table to define
#   -DSOURCE=out.cpp    the table: one text a key, in the order of TextKey
#   -DHEADER=keys.h     (optional) the enum TextKey and the keys' names
# The page's words (keys page.*) are left out: the page's script reads
# them from the catalogs itself (web/build/po.mjs), the program has none.
# A key the catalog lacks, or leaves empty, takes the English text, as
# gettext does; treeshell.catalogs reports it. Files are rewritten only
# when their text changes, so that an edit of a translation recompiles
# one table.

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/po_reader.cmake")

po_read("${REFERENCE}" ref)
if(ref_ERRORS)
    message(FATAL_ERROR "${REFERENCE}: ${ref_ERRORS}")
endif()
po_read("${CATALOG}" cat)
if(cat_ERRORS)
    message(FATAL_ERROR "${CATALOG}: ${cat_ERRORS}")
endif()

set(generated_note "// Generated from the catalogs by catalog_to_cpp.cmake: edit the .po files, not this.\n")

# Writes `content` to `path` unless it holds that already.
function(write_if_changed path content)
    if(EXISTS "${path}")
        file(READ "${path}" old)
        if(old STREQUAL content)
            return()
        endif()
    endif()
    file(WRITE "${path}" "${content}")
endfunction()

# The program's keys: en.po's, in its order, without the page's words.
set(program_keys "")
foreach(key IN LISTS ref_KEYS)
    if(NOT key MATCHES "^page[.]")
        list(APPEND program_keys "${key}")
    endif()
endforeach()
list(LENGTH program_keys count)

if(DEFINED HEADER)
    set(header "${generated_note}")
    string(APPEND header "#ifndef TREESHELL_CORE_TEXT_KEYS_H\n#define TREESHELL_CORE_TEXT_KEYS_H\n\n")
    string(APPEND header "#include <array>\n#include <cstddef>\n#include <cstdint>\n#include <string_view>\n\n")
    string(APPEND header "namespace treeshell {\n\n")
    string(APPEND header "// The key of each text of the catalogs, in the order of en.po.\n")
    string(APPEND header "enum class TextKey : std::uint16_t {\n")
    foreach(key IN LISTS program_keys)
        po_identifier("${key}" identifier)
        string(APPEND header "    ${identifier},\n")
    endforeach()
    string(APPEND header "};\n\n// The number of keys.\ninline constexpr std::size_t kTextKeyCount = ${count};\n\n")
    string(APPEND header "// Each key as the catalogs write it (msgctxt), in the order of TextKey.\n")
    string(APPEND header "inline constexpr std::array<std::string_view, kTextKeyCount> kTextKeyNames{\n")
    foreach(key IN LISTS program_keys)
        string(APPEND header "    \"${key}\",\n")
    endforeach()
    string(APPEND header "};\n\n}  // namespace treeshell\n\n#endif  // TREESHELL_CORE_TEXT_KEYS_H\n")
    write_if_changed("${HEADER}" "${header}")
endif()

set(source "${generated_note}")
string(APPEND source "#include \"treeshell/core/texts.h\"\n\nnamespace treeshell {\n\n")
get_filename_component(catalog_name "${CATALOG}" NAME)
string(APPEND source "// The texts of ${catalog_name}, UTF-8, in the order of TextKey.\n")
string(APPEND source "extern const std::array<std::string_view, kTextKeyCount> ${TABLE};\n")
string(APPEND source "constexpr std::array<std::string_view, kTextKeyCount> ${TABLE}{\n")
foreach(key IN LISTS program_keys)
    set(text "${ref_ID_${key}}")
    if(DEFINED cat_STR_${key} AND NOT "${cat_STR_${key}}" STREQUAL "")
        set(text "${cat_STR_${key}}")
    endif()
    string(APPEND source "    // ${key}\n    \"${text}\",\n")
endforeach()
string(APPEND source "};\n\n}  // namespace treeshell\n")
write_if_changed("${SOURCE}" "${source}")
