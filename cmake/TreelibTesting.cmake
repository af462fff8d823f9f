include(GoogleTest)

# treelib_add_test_program(<name> SOURCES <file>... [LIBRARIES <target>...]
#     [DEFINITIONS <definition>...] [DEPENDS <target>...] [TIMEOUT <seconds>]
#     [DISCOVERY <argument>...])
# A GoogleTest program with the project's warnings, linked to the tests'
# support and GoogleTest's main; its tests are discovered for CTest, with
# DISCOVERY as further arguments of gtest_discover_tests. DEPENDS names
# programs the tests run, built first; TIMEOUT is each test's limit. Each
# test runs with LC_ALL=C, so that a program it starts speaks English
# whatever the machine's locale.
function(treelib_add_test_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "SOURCES;LIBRARIES;DEFINITIONS;DEPENDS;DISCOVERY")
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE treelib_test_support ${arg_LIBRARIES} GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
    if(arg_DEPENDS)
        add_dependencies(${name} ${arg_DEPENDS})
    endif()
    treelib_enable_warnings(${name})
    set(properties PROPERTIES ENVIRONMENT LC_ALL=C)
    if(arg_TIMEOUT)
        list(APPEND properties TIMEOUT ${arg_TIMEOUT})
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 ${arg_DISCOVERY} ${properties})
endfunction()

# treelib_add_valgrind_test(<name> <program> <argument>...)
# The test <name> runs the program under valgrind's memcheck and fails on
# any memory error or block left behind. Not added where valgrind is
# missing, nor in sanitizer builds, which check this themselves and cannot
# run under valgrind.
find_program(VALGRIND valgrind)
function(treelib_add_valgrind_test name)
    if(VALGRIND AND NOT TREELIB_SANITIZE)
        add_test(NAME ${name}
            COMMAND ${VALGRIND} --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=all
                    --errors-for-leak-kinds=all --track-origins=yes --quiet ${ARGN})
        set_tests_properties(${name} PROPERTIES LABELS valgrind ENVIRONMENT LC_ALL=C)
    endif()
endfunction()
