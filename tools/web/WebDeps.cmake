# The libraries of the browser build under the names the rest of the tree links on the desktop:
# PkgConfig::SDL2 (SDL2 with its image, mixer and font add-ons) and PkgConfig::PUGIXML, all static
# WebAssembly archives from the prefix the web toolchain found. Also fairyday_web_page(), which turns an
# executable into the page: <name>.html, .js, .wasm and the asset pack as <name>.data.
#
# The top-level CMakeLists includes this instead of its pkg-config look-ups when EMSCRIPTEN is set.

if(NOT EMSCRIPTEN OR NOT FAIRYDAY_WEB_PREFIX)
  message(FATAL_ERROR "WebDeps.cmake needs the web toolchain (cmake --preset web)")
endif()

# By path, not through the add-ons' package configs: SDL2_image's asks for libjpeg and libpng even when
# its built-in decoder is used, and emscripten's own SDL2 config would ask for the downloading port.
set(_web_lib "${FAIRYDAY_WEB_PREFIX}/lib")
set(_web_sdl_archives libSDL2_ttf.a libfreetype.a libSDL2_image.a libSDL2_mixer.a libSDL2.a)
foreach(archive ${_web_sdl_archives} libpugixml.a)
  if(NOT EXISTS "${_web_lib}/${archive}")
    message(FATAL_ERROR "${_web_lib}/${archive} is missing: run tools/web/deps.sh --rebuild")
  endif()
endforeach()
list(TRANSFORM _web_sdl_archives PREPEND "${_web_lib}/")

# Imported, so their headers count as system headers and the game's warnings-as-errors stop at them.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${FAIRYDAY_WEB_PREFIX}/include/SDL2" "${FAIRYDAY_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::SDL2 INTERFACE ${_web_sdl_archives})
add_library(PkgConfig::PUGIXML INTERFACE IMPORTED)
target_include_directories(PkgConfig::PUGIXML INTERFACE "${FAIRYDAY_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::PUGIXML INTERFACE "${_web_lib}/libpugixml.a")

# Exceptions are thrown and caught in the game (store and script errors); this emscripten has only the
# JavaScript-based kind, which every object and the link must agree on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Built for size (the web preset's -Oz), and optimised across the game's objects at the link: the page
# sends the whole wasm before the first frame.
add_compile_options(-flto)
add_link_options(-flto)

set(FAIRYDAY_WEB_SHELL "${CMAKE_CURRENT_LIST_DIR}/shell.html" CACHE FILEPATH "The page the game runs in")
find_program(FAIRYDAY_BROTLI NAMES brotli REQUIRED)
find_program(FAIRYDAY_PNGQUANT NAMES pngquant REQUIRED)

# SDL's audio code calls these runtime helpers, which the downloading port would add. They go in a file
# because no quoting of their dollar signs survives both CMake and Ninja.
set(_web_runtime_helpers "${CMAKE_BINARY_DIR}/web-runtime-helpers.json")
file(WRITE "${_web_runtime_helpers}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# fairyday_web_page(<target> ASSETS <folder> [DEPENDS <file>...]): links <target> as <target>.js and
# .wasm with the renderer on WebGL 1 (OpenGL ES 2), and makes the page around it in the target's folder
# (target <target>_page, part of all): the pack as the page sends it (page_assets.py: pictures quantised,
# fonts cut to the letters drawn, backgrounds and music at a lower rate) split into Home's part (home-pack.txt), the other front screens' part
# (front-pack.txt), Home's music (music-pack.txt) and the rest, the icons and the splash's title drawn
# from the pack, the page from shell.html, the manifest, the service worker, and compressed copies. A
# DEPENDS file (the pack's stamp) remakes it.
function(fairyday_web_page target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ASSETS" "DEPENDS")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=1
    -sMAX_WEBGL_VERSION=1
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    # The page unpacks the pack into the file system itself (and the script of ?script=).
    -sFORCE_FILESYSTEM=1
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_web_runtime_helpers}")
  get_target_property(out ${target} RUNTIME_OUTPUT_DIRECTORY)
  set(tools ${CMAKE_SOURCE_DIR}/tools/web)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}-page.stamp)
  # Apart from the page: it is made again only when the pack changes, not on every link.
  set(assets_stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}-page-assets.stamp)
  add_custom_command(
    OUTPUT ${assets_stamp}
    COMMAND ${FAIRYDAY_PYTHON} -B ${tools}/page_assets.py --pack ${arg_ASSETS} --out ${out}/page-assets
            --pngquant ${FAIRYDAY_PNGQUANT} --lame ${FAIRYDAY_LAME} --convert ${FAIRYDAY_CONVERT}
    COMMAND ${CMAKE_COMMAND} -E touch ${assets_stamp}
    DEPENDS ${arg_DEPENDS} ${tools}/page_assets.py
    COMMENT "Quantising the pictures and cutting the fonts for the page"
    VERBATIM)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${FAIRYDAY_PYTHON} -B ${tools}/make_icons.py --pack ${arg_ASSETS} --out ${out}/page-art
            --convert ${FAIRYDAY_CONVERT} --pngquant ${FAIRYDAY_PNGQUANT}
    COMMAND ${FAIRYDAY_PYTHON} -B ${tools}/web_pack.py --pack ${out}/page-assets --out ${out}
            --part home=${tools}/home-pack.txt --part front=${tools}/front-pack.txt
            --part music=${tools}/music-pack.txt
    COMMAND ${FAIRYDAY_PYTHON} -B ${tools}/finish_page.py --dir ${out} --shell ${FAIRYDAY_WEB_SHELL}
            --worker ${tools}/sw.js --art ${out}/page-art --assets ${out}/page-assets --brotli ${FAIRYDAY_BROTLI}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${target} ${arg_DEPENDS} ${assets_stamp} ${FAIRYDAY_WEB_SHELL} ${tools}/sw.js ${tools}/home-pack.txt
            ${tools}/front-pack.txt ${tools}/music-pack.txt
            ${tools}/make_icons.py
            ${tools}/web_pack.py ${tools}/finish_page.py ${tools}/page_files.py
    COMMENT "Making the page in ${out}"
    VERBATIM)
  add_custom_target(${target}_page ALL DEPENDS ${stamp})
endfunction()
