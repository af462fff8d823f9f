cmake_minimum_required(VERSION 3.25)
# Builds the embedding project, runs its program and installs it: nothing
# of treelib may be installed beside it (TREELIB_INSTALL is off when
# embedded).
# Expects TREELIB_SOURCE_DIR, SOURCE_DIR, WORK_DIR, GENERATOR and VERSION.
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")

include(${CMAKE_CURRENT_LIST_DIR}/../support/run_step.cmake)

run_step("${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}/build" -G "${GENERATOR}"
         "-DTREELIB_SOURCE_DIR=${TREELIB_SOURCE_DIR}" -DCMAKE_BUILD_TYPE=Release)
run_step("${CMAKE_COMMAND}" --build "${WORK_DIR}/build")
run_step("${WORK_DIR}/build/selftest")
if(NOT step_output STREQUAL "embedded treelib ${VERSION}\n")
    message(FATAL_ERROR "the embedding program printed: ${step_output}")
endif()

run_step("${CMAKE_COMMAND}" --install "${WORK_DIR}/build" --prefix "${prefix}")
file(GLOB_RECURSE installed RELATIVE "${prefix}" "${prefix}/*")
if(NOT installed STREQUAL "bin/selftest")
    message(FATAL_ERROR "installing the embedding project installed: ${installed}")
endif()
