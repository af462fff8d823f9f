# Toolchain file of the web preset: emscripten's own CMake toolchain, with
# what Debian's packaged emscripten needs on top.
#
# emcc runs JavaScript tools (the optimiser, the code generator) with `node`
# while linking, and those import Debian's node modules (acorn and others)
# from /usr/share/nodejs. A node that is not Debian's own build does not look
# there, so every link runs with NODE_PATH pointing at that folder. The
# library sysroot that Debian ships prebuilt in emscripten's cache is used
# as it is: it is frozen and needs no write access.

# Emscripten's root: what em-config reports, else Debian's place.
find_program(TREELIB_EM_CONFIG em-config)
if(TREELIB_EM_CONFIG AND NOT EMSCRIPTEN_ROOT_PATH)
    execute_process(COMMAND ${TREELIB_EM_CONFIG} EMSCRIPTEN_ROOT OUTPUT_VARIABLE EMSCRIPTEN_ROOT_PATH
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT EMSCRIPTEN_ROOT_PATH)
    set(EMSCRIPTEN_ROOT_PATH /usr/share/emscripten)
endif()
if(NOT EXISTS ${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake)
    message(FATAL_ERROR "emscripten not found (Debian package emscripten); looked in ${EMSCRIPTEN_ROOT_PATH}")
endif()
include(${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake)

# Debian's node modules, for the tools emcc runs while linking.
foreach(modules IN ITEMS /usr/share/nodejs /usr/lib/nodejs)
    if(EXISTS ${modules}/acorn/package.json)
        set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${modules})
        break()
    endif()
endforeach()
