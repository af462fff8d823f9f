# Runs treeshell on the example script in a fresh directory, where its svg
# commands write the pictures, and compares each picture byte for byte with
# the one kept beside the script.
#
# Expects TREESHELL (the program), SCRIPT (example.tree), PICTURES (the
# names of the pictures it writes, a list, each kept in the script's
# directory) and WORK_DIR (a scratch directory, emptied first).
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${TREESHELL}" -q "${SCRIPT}"
    WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE status
    ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "treeshell -q ${SCRIPT} ended with ${status}: ${errors}")
endif()
get_filename_component(kept_dir "${SCRIPT}" DIRECTORY)
get_filename_component(script_name "${SCRIPT}" NAME)
foreach(picture IN LISTS PICTURES)
    if(NOT EXISTS "${WORK_DIR}/${picture}")
        message(FATAL_ERROR "treeshell -q ${SCRIPT} wrote no ${picture}")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK_DIR}/${picture}" "${kept_dir}/${picture}"
        RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        message(FATAL_ERROR "${WORK_DIR}/${picture} differs from ${kept_dir}/${picture}. If the new picture is "
                            "right, run 'treeshell -q ${script_name}' in ${kept_dir} to renew it.")
    endif()
endforeach()
