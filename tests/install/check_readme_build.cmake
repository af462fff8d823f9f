cmake_minimum_required(VERSION 3.25)
# Runs the README's "Static or shared" commands as they stand, in a copy of
# the source tree, where GoogleTest cannot be found, then the programs they
# installed, with no LD_LIBRARY_PATH.
# Expects README, SOURCE_DIR (the project), WORK_DIR and VERSION.
file(REMOVE_RECURSE "${WORK_DIR}")
set(source "${WORK_DIR}/source")
set(prefix "${WORK_DIR}/prefix")
unset(ENV{LD_LIBRARY_PATH})

include(${CMAKE_CURRENT_LIST_DIR}/../support/run_step.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/readme_block.cmake)

# The commands build in a folder of the source tree: a copy of it, without
# the builds and the repository.
file(COPY "${SOURCE_DIR}/" DESTINATION "${source}" PATTERN "build" EXCLUDE PATTERN ".git" EXCLUDE)

readme_block("${README}" "### Static or shared" commands)
string(REPLACE "<dir>" "${prefix}" commands "${commands}")
file(WRITE "${WORK_DIR}/commands.sh" "${commands}")

# The commands do not name this; a toolchain file of nothing else hides
# GoogleTest and Google Benchmark from the configuration they make.
file(WRITE "${WORK_DIR}/no_test_frameworks.cmake"
     "set(CMAKE_DISABLE_FIND_PACKAGE_GTest ON)\nset(CMAKE_DISABLE_FIND_PACKAGE_benchmark ON)\n")
set(ENV{CMAKE_TOOLCHAIN_FILE} "${WORK_DIR}/no_test_frameworks.cmake")
run_step(sh -e "${WORK_DIR}/commands.sh" WORKING_DIRECTORY "${source}")

if(EXISTS "${source}/build/release-shared/tests")
    message(FATAL_ERROR "the README's commands built the tests")
endif()
foreach(file bin/selftest bin/treeshell)
    if(NOT EXISTS "${prefix}/${file}")
        message(FATAL_ERROR "not installed by the README's commands: ${file}")
    endif()
endforeach()
run_step("${prefix}/bin/treeshell" --version)
if(NOT step_output STREQUAL "treeshell ${VERSION}\n")
    message(FATAL_ERROR "the installed treeshell says: ${step_output}")
endif()
run_step("${prefix}/bin/selftest")
