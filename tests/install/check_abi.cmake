cmake_minimum_required(VERSION 3.25)
# The shared library keeps the ABI of the released 1.0.0: compared with its
# description by abidiff, nothing of 1.0.0 may be removed or changed;
# functions may be added.
# Expects ABIDIFF, REFERENCE (the description), LIBRARY (the shared library
# built here) and HEADERS_DIR (its public headers).
#
# The reference was made from the 1.0.0 sources (commit 8874f03) with g++,
# built with -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
# -DTREELIB_BUILD_PROGRAMS=OFF -DTREELIB_BUILD_TESTS=OFF and
# -DCMAKE_CXX_FLAGS=-ffile-prefix-map=<source dir>/= (relative paths), by
#   abidw --no-corpus-path --no-comp-dir-path --no-show-locs --drop-private-types
#         --headers-dir <build>/include/treelib --out-file libtreelib-1.0.0.abi libtreelib.so.1.0.0
#
# abidiff's exit status is a set of bits: 1 an error, 2 a usage error, 4 an
# ABI change, 8 an incompatible change (such as a removed function). Added
# functions alone set the change bit, 4, too, so the status of the full
# comparison cannot tell them from a changed function. The comparison that
# decides therefore leaves the added functions out (--no-added-syms): any
# status but 0 is a removal, a change or a failure to compare. The full
# report, additions included, is printed for the log.
foreach(variable ABIDIFF REFERENCE LIBRARY HEADERS_DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "check_abi.cmake needs ${variable}")
    endif()
endforeach()

execute_process(COMMAND "${ABIDIFF}" --hd2 "${HEADERS_DIR}" "${REFERENCE}" "${LIBRARY}"
                RESULT_VARIABLE full_status OUTPUT_VARIABLE full_report ERROR_VARIABLE full_report)
message(STATUS "abidiff against 1.0.0 (status ${full_status}):\n${full_report}")

execute_process(COMMAND "${ABIDIFF}" --no-added-syms --hd2 "${HEADERS_DIR}" "${REFERENCE}" "${LIBRARY}"
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT status EQUAL 0)
    set(meaning "")
    foreach(bit_and_text "1;abidiff failed" "2;usage error" "4;the ABI changed" "8;an incompatible change")
        list(GET bit_and_text 0 bit)
        list(GET bit_and_text 1 text)
        math(EXPR hit "${status} & ${bit}")
        if(NOT hit EQUAL 0)
            string(APPEND meaning " ${text};")
        endif()
    endforeach()
    message(FATAL_ERROR "${LIBRARY} does not keep the ABI of 1.0.0 (abidiff status ${status}:${meaning})\n${report}")
endif()
