# The game's page: a static folder (KC_WEB_OUTPUT_DIR, build/web with the web preset) that any
# static web server can host:
#   index.html, kickchain-page.js  the page (src/platform/web/page)
#   kickchain.js, kickchain.wasm   the game compiled to WebAssembly (src/app/WebMain.cpp)
#   kickchain.data, .data.js       assets/ packed, read into the page's /assets before the game
#   kickchain-music.data, .data.js assets/Audio/Music packed, read in after the first frame
#   kickchain.webmanifest, icons/  what installing the page takes (icons: tools/webicons)
#   kickchain-sw.js                the offline copy, kickchain-files.json the download's sizes,
#                                  and .gz and .br copies of what compresses
#                                  (cmake/web/finish_page.py)
# The assets are packed on their own, so a changed scene or sound repacks them without linking
# the game again.

set(KC_WEB_OUTPUT_DIR "${CMAKE_BINARY_DIR}/web" CACHE PATH "The static folder of the web page")
set(KC_WEB_PAGE_DIR "${CMAKE_SOURCE_DIR}/src/platform/web/page")
file(MAKE_DIRECTORY ${KC_WEB_OUTPUT_DIR} ${KC_WEB_OUTPUT_DIR}/icons)

add_executable(kickchain_web ${CMAKE_SOURCE_DIR}/src/app/WebMain.cpp
                             ${CMAKE_SOURCE_DIR}/src/app/PlayOptions.cpp)
target_link_libraries(kickchain_web PRIVATE kc_game kc_web kc_gl kc_warnings)
set_target_properties(kickchain_web PROPERTIES OUTPUT_NAME kickchain SUFFIX ".js"
                                               RUNTIME_OUTPUT_DIRECTORY ${KC_WEB_OUTPUT_DIR})
# The toolchain's JavaScript passes need Debian's node modules (node-acorn), which a Node.js
# from elsewhere does not look for by itself.
set_target_properties(kickchain_web PROPERTIES CXX_LINKER_LAUNCHER
                                               "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
target_link_options(
  kickchain_web PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  # The scenes' loading and a few deep routines want more than the default 5 MB of stack.
  -sTOTAL_STACK=8388608
  # The packed assets come in through a file package of their own (kickchain.data.js).
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,ccall
  -sEXPORTED_FUNCTIONS=_main,_kc_dump,_kc_frame_stats,_kc_leave_page,_kc_stop_page,_kc_widgets,_kc_next_goal_on_screen)

# The music comes in a package of its own, downloaded once the game has drawn its first frame:
# it is most of the bytes, and a track still to come plays as silence until it is in.
file(GLOB_RECURSE KC_WEB_ASSETS CONFIGURE_DEPENDS ${KC_ASSETS_DIR}/*)
file(GLOB_RECURSE KC_WEB_MUSIC CONFIGURE_DEPENDS ${KC_ASSETS_DIR}/Audio/Music/*)
list(REMOVE_ITEM KC_WEB_ASSETS ${KC_WEB_MUSIC})
add_custom_command(
  OUTPUT ${KC_WEB_OUTPUT_DIR}/kickchain.data ${KC_WEB_OUTPUT_DIR}/kickchain.data.js
  COMMAND ${KC_PYTHON3} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py kickchain.data
          --preload ${KC_ASSETS_DIR}@/assets --exclude ${KC_ASSETS_DIR}/Audio/Music/*
          --js-output=kickchain.data.js
  DEPENDS ${KC_WEB_ASSETS}
  WORKING_DIRECTORY ${KC_WEB_OUTPUT_DIR}
  COMMENT "Packing the assets for the page"
  VERBATIM)
add_custom_command(
  OUTPUT ${KC_WEB_OUTPUT_DIR}/kickchain-music.data ${KC_WEB_OUTPUT_DIR}/kickchain-music.data.js
  COMMAND ${KC_PYTHON3} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py kickchain-music.data
          --preload ${KC_ASSETS_DIR}/Audio/Music@/assets/Audio/Music
          --js-output=kickchain-music.data.js
  DEPENDS ${KC_WEB_MUSIC}
  WORKING_DIRECTORY ${KC_WEB_OUTPUT_DIR}
  COMMENT "Packing the music for the page"
  VERBATIM)

set(page_outputs)
foreach(file index.html kickchain-page.js kickchain.webmanifest icons/favicon-32.png
             icons/icon-180.png icons/icon-192.png icons/icon-512.png icons/maskable-512.png)
  add_custom_command(
    OUTPUT ${KC_WEB_OUTPUT_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${KC_WEB_PAGE_DIR}/${file} ${KC_WEB_OUTPUT_DIR}/${file}
    DEPENDS ${KC_WEB_PAGE_DIR}/${file}
    VERBATIM)
  list(APPEND page_outputs ${KC_WEB_OUTPUT_DIR}/${file})
endforeach()
find_program(KC_GZIP gzip REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(KC_BROTLI brotli REQUIRED NO_CMAKE_FIND_ROOT_PATH)
add_custom_command(
  OUTPUT ${KC_WEB_OUTPUT_DIR}/kickchain-files.json ${KC_WEB_OUTPUT_DIR}/kickchain-sw.js
  COMMAND ${KC_PYTHON3} ${CMAKE_SOURCE_DIR}/cmake/web/finish_page.py --dir ${KC_WEB_OUTPUT_DIR}
          --sw-template ${KC_WEB_PAGE_DIR}/kickchain-sw.js
  DEPENDS ${page_outputs} ${KC_WEB_OUTPUT_DIR}/kickchain.data ${KC_WEB_OUTPUT_DIR}/kickchain.data.js
          ${KC_WEB_OUTPUT_DIR}/kickchain-music.data ${KC_WEB_OUTPUT_DIR}/kickchain-music.data.js
          kickchain_web ${KC_WEB_PAGE_DIR}/kickchain-sw.js ${CMAKE_SOURCE_DIR}/cmake/web/finish_page.py
  COMMENT "Compressing the page's files"
  VERBATIM)
add_custom_target(kickchain_web_page ALL DEPENDS ${KC_WEB_OUTPUT_DIR}/kickchain-files.json
                                                 ${KC_WEB_OUTPUT_DIR}/kickchain-sw.js)
