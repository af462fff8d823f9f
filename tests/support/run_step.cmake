# run_step(<command> <arg>...): runs the command and stops the script with
# its output when it fails; otherwise leaves what it printed in
# `step_output` for the caller.
function(run_step)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "step failed (${status}): ${ARGN}\n${out}")
    endif()
    set(step_output "${out}" PARENT_SCOPE)
endfunction()
