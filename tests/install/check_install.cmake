cmake_minimum_required(VERSION 3.25)
# Installs the built project into a fresh prefix and uses it as another
# project would: a CMake project with find_package (built as C++17), a
# plain Makefile with pkg-config (built as C++11) and the README's
# pkg-config command, each run once; then moves the prefix and runs the
# installed programs from there. Nothing is found through LD_LIBRARY_PATH:
# a shared library is found by each program's run path.
# Expects BUILD_DIR, SOURCE_DIR, WORK_DIR, GENERATOR, VERSION, SHARED (ON
# when the library was built shared) and README.
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
unset(ENV{LD_LIBRARY_PATH})

include(${CMAKE_CURRENT_LIST_DIR}/../support/run_step.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/readme_block.cmake)

run_step("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")

# The public headers and nothing else of the source tree.
file(GLOB_RECURSE headers RELATIVE "${prefix}/include" "${prefix}/include/*")
list(SORT headers)
set(expected treelib/counted_memory.h treelib/export.h treelib/tree.h treelib/version.h)
if(NOT headers STREQUAL expected)
    message(FATAL_ERROR "installed headers: ${headers}\nexpected: ${expected}")
endif()
file(STRINGS "${prefix}/include/treelib/version.h" version_line REGEX "define TREELIB_VERSION_STRING")
if(NOT version_line MATCHES "\"${VERSION}\"")
    message(FATAL_ERROR "version.h does not say ${VERSION}: ${version_line}")
endif()

foreach(file bin/selftest bin/treeshell share/doc/treelib/LICENSE)
    if(NOT EXISTS "${prefix}/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

file(GLOB pc_files "${prefix}/lib*/pkgconfig/treelib.pc" "${prefix}/lib/*/pkgconfig/treelib.pc")
list(LENGTH pc_files pc_count)
if(NOT pc_count EQUAL 1)
    message(FATAL_ERROR "expected one installed treelib.pc, found: ${pc_files}")
endif()
get_filename_component(pc_dir "${pc_files}" DIRECTORY)
get_filename_component(lib_dir "${pc_dir}" DIRECTORY)
if(SHARED)
    foreach(file libtreelib.so libtreelib.so.1 "libtreelib.so.${VERSION}")
        if(NOT EXISTS "${lib_dir}/${file}")
            message(FATAL_ERROR "not installed: ${lib_dir}/${file}")
        endif()
    endforeach()
    if(EXISTS "${lib_dir}/libtreelib.a")
        message(FATAL_ERROR "a shared build installed a static library too")
    endif()
elseif(NOT EXISTS "${lib_dir}/libtreelib.a")
    message(FATAL_ERROR "not installed: ${lib_dir}/libtreelib.a")
endif()

# CMake consumer.
run_step("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/consumer" -B "${WORK_DIR}/cmake_consumer" -G "${GENERATOR}"
         "-DCMAKE_PREFIX_PATH=${prefix}" -DCMAKE_BUILD_TYPE=Release)
run_step("${CMAKE_COMMAND}" --build "${WORK_DIR}/cmake_consumer")
run_step("${WORK_DIR}/cmake_consumer/consumer")
run_step("${WORK_DIR}/cmake_consumer/plugin_user")

# The README's example, built by the Makefile and by the README's own
# pkg-config command: the drawing on both streams, then the names in order.
set(expected_drawing "|--Hallo\n    |--Berok\n        |--NULL\n        |--NULL\n    |--Lotrix\n        |--NULL\n        |--NULL\n")
set(expected_names "Berok 2\nHallo 1\nLotrix 2\n")
function(check_example program)
    execute_process(COMMAND "${program}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0 OR NOT out STREQUAL "${expected_drawing}${expected_names}"
       OR NOT err STREQUAL expected_drawing)
        message(FATAL_ERROR "${program} exited with ${status}; standard output:\n${out}standard error:\n${err}")
    endif()
endfunction()

file(COPY "${SOURCE_DIR}/makefile_consumer/" DESTINATION "${WORK_DIR}/make_consumer")
set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
run_step(make -C "${WORK_DIR}/make_consumer")
check_example("${WORK_DIR}/make_consumer/example")

# The README's commands as they stand, with the prefix for <dir>.
readme_block("${README}" "Without CMake" commands)
string(REPLACE "<dir>" "${prefix}" commands "${commands}")
file(MAKE_DIRECTORY "${WORK_DIR}/readme_consumer")
file(COPY "${SOURCE_DIR}/makefile_consumer/example.cpp" DESTINATION "${WORK_DIR}/readme_consumer")
file(WRITE "${WORK_DIR}/readme_consumer/commands.sh" "${commands}")
unset(ENV{PKG_CONFIG_PATH})
execute_process(COMMAND sh -e commands.sh WORKING_DIRECTORY "${WORK_DIR}/readme_consumer"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the README's pkg-config commands failed (${status}):\n${commands}\n${out}")
endif()
check_example("${WORK_DIR}/readme_consumer/example")

# The installed programs, from a prefix moved after the install.
file(RENAME "${prefix}" "${WORK_DIR}/moved")
set(bin "${WORK_DIR}/moved/bin")
execute_process(COMMAND "${bin}/selftest" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ "${SOURCE_DIR}/../selftest/data/selftest_transcript.txt" transcript)
if(NOT status EQUAL 0 OR NOT out STREQUAL transcript)
    message(FATAL_ERROR "the installed selftest exited with ${status}, or its transcript differs:\n${err}")
endif()
execute_process(COMMAND "${bin}/treeshell" --version RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL "treeshell ${VERSION}\n")
    message(FATAL_ERROR "the installed treeshell --version exited with ${status}:\n${out}${err}")
endif()
file(WRITE "${WORK_DIR}/script.tree" "append Hallo Berok Lotrix\n")
execute_process(COMMAND "${bin}/treeshell" "${WORK_DIR}/script.tree"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL expected_drawing)
    message(FATAL_ERROR "the installed treeshell exited with ${status} and wrote:\n${out}${err}")
endif()
