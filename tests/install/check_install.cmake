cmake_minimum_required(VERSION 3.25)
# Installs the built project into a fresh prefix and uses it as another
# project would: a CMake project with find_package (built as C++17) and a
# plain Makefile with pkg-config (built as C++11), each run once.
# Expects BUILD_DIR, SOURCE_DIR, WORK_DIR, GENERATOR, VERSION and SHARED
# (ON when the library was built shared).
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")

include(${CMAKE_CURRENT_LIST_DIR}/../support/run_step.cmake)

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

foreach(file bin/treeshell share/doc/treelib/LICENSE)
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
    set(ENV{LD_LIBRARY_PATH} "${lib_dir}")
elseif(NOT EXISTS "${lib_dir}/libtreelib.a")
    message(FATAL_ERROR "not installed: ${lib_dir}/libtreelib.a")
endif()

# CMake consumer.
run_step("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/consumer" -B "${WORK_DIR}/cmake_consumer" -G "${GENERATOR}"
         "-DCMAKE_PREFIX_PATH=${prefix}" -DCMAKE_BUILD_TYPE=Release)
run_step("${CMAKE_COMMAND}" --build "${WORK_DIR}/cmake_consumer")
run_step("${WORK_DIR}/cmake_consumer/consumer")
run_step("${WORK_DIR}/cmake_consumer/plugin_user")

# Makefile consumer: the README's example.
file(COPY "${SOURCE_DIR}/makefile_consumer/" DESTINATION "${WORK_DIR}/make_consumer")
set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
run_step(make -C "${WORK_DIR}/make_consumer")
execute_process(COMMAND "${WORK_DIR}/make_consumer/example" RESULT_VARIABLE status OUTPUT_VARIABLE drawing)
set(expected_drawing "|--Hallo\n    |--Berok\n        |--NULL\n        |--NULL\n    |--Lotrix\n        |--NULL\n        |--NULL\n")
if(NOT status EQUAL 0 OR NOT drawing STREQUAL expected_drawing)
    message(FATAL_ERROR "the example exited with ${status} and drew:\n${drawing}")
endif()
