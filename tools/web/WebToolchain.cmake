# Toolchain of the browser build: Debian's emscripten, with the static WebAssembly libraries that
# tools/web/deps.sh builds (and caches outside the clone) as the only place libraries are found.
# Used by the `web` configure preset. The prefix is kept in the cache as FAIRYDAY_WEB_PREFIX; scripts pass
# -DFAIRYDAY_WEB_PREFIX="$(tools/web/deps.sh)" so that a new set of versions is picked up.

set(FAIRYDAY_EMSCRIPTEN_ROOT "/usr/share/emscripten" CACHE PATH "Root of the emscripten installation")
if(NOT EXISTS "${FAIRYDAY_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "No emscripten in ${FAIRYDAY_EMSCRIPTEN_ROOT}: install the packages in tools/web/debian-packages.txt")
endif()
include("${FAIRYDAY_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

# emcc's JavaScript optimizer loads Debian's acorn, which the machine's Node.js finds only through NODE_PATH:
# at configure time from this environment, at build time through the launchers.
set(FAIRYDAY_NODE_PATH "/usr/share/nodejs" CACHE PATH "Folder holding the acorn module for emcc")
set(ENV{NODE_PATH} "${FAIRYDAY_NODE_PATH}")
foreach(kind C_COMPILER CXX_COMPILER C_LINKER CXX_LINKER)
  set(CMAKE_${kind}_LAUNCHER /usr/bin/env "NODE_PATH=${FAIRYDAY_NODE_PATH}")
endforeach()

# The toolchain also runs for every try_compile; the prefix found once is handed on to those.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES FAIRYDAY_WEB_PREFIX FAIRYDAY_EMSCRIPTEN_ROOT FAIRYDAY_NODE_PATH)
if(NOT FAIRYDAY_WEB_PREFIX OR NOT EXISTS "${FAIRYDAY_WEB_PREFIX}/lib/libSDL2.a")
  execute_process(
    COMMAND "${CMAKE_CURRENT_LIST_DIR}/deps.sh"
    OUTPUT_VARIABLE prefix
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT EXISTS "${prefix}/lib/libSDL2.a")
    message(FATAL_ERROR "tools/web/deps.sh failed (${result}); see its messages above")
  endif()
  set(FAIRYDAY_WEB_PREFIX "${prefix}" CACHE PATH "Prefix of the static WebAssembly libraries" FORCE)
endif()

# Look in the prefix first. Emscripten's own sysroot stays on the path for its system headers, but its
# SDL2 config file would ask for the downloading port, so SDL2 is pinned to the prefix.
list(PREPEND CMAKE_FIND_ROOT_PATH "${FAIRYDAY_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${FAIRYDAY_WEB_PREFIX}")
set(SDL2_DIR "${FAIRYDAY_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "" FORCE)
set(ENV{PKG_CONFIG_LIBDIR} "${FAIRYDAY_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
