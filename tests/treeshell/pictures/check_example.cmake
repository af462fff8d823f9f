# Runs treeshell on the example script in a fresh directory, where its svg
# command writes example.svg, and compares that picture byte for byte with
# the one kept beside the script.
#
# Expects TREESHELL (the program), SCRIPT (example.tree), EXPECTED (the kept
# example.svg) and WORK_DIR (a scratch directory, emptied first).
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${TREESHELL}" -q "${SCRIPT}"
    WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE status
    ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "treeshell -q ${SCRIPT} ended with ${status}: ${errors}")
endif()
if(NOT EXISTS "${WORK_DIR}/example.svg")
    message(FATAL_ERROR "treeshell -q ${SCRIPT} wrote no example.svg")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK_DIR}/example.svg" "${EXPECTED}"
    RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${WORK_DIR}/example.svg differs from ${EXPECTED}. If the new picture is right, "
                        "run 'treeshell -q example.tree' in the directory of ${EXPECTED} to renew it.")
endif()
