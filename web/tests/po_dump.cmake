# Writes what the native build's catalog reader (po_reader.cmake) reads of
# one catalog, for words.test.mjs to hold beside the page's reader:
#   cmake -DREADER=po_reader.cmake -DCATALOG=LL.po -DOUT=read.txt -P po_dump.cmake
# One line a malformed line ("error<TAB>LINE: what"), then one an entry
# ("entry<TAB>key<TAB>msgid<TAB>msgstr", the bodies with their escapes as
# written), in the catalog's order.

cmake_minimum_required(VERSION 3.25)
include("${READER}")

po_read("${CATALOG}" read)
set(out "")
foreach(error IN LISTS read_ERRORS)
    string(APPEND out "error\t${error}\n")
endforeach()
foreach(key IN LISTS read_KEYS)
    string(APPEND out "entry\t${key}\t${read_ID_${key}}\t${read_STR_${key}}\n")
endforeach()
file(WRITE "${OUT}" "${out}")
