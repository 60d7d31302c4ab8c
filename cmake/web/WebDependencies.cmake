# The libraries of the web build, as the targets the desktop build finds on the system.
# Bullet and SQLite are compiled for WebAssembly here, from their Debian source packages (the
# versions pinned below, fetched from the machine's own Debian mirror by debian_source.py and
# kept in the build folder); nlohmann_json, GLM and stb are header-only and come from the same
# Debian packages as on the desktop.

set(KC_BULLET_DEBIAN_VERSION "3.24+dfsg-2")
set(KC_SQLITE_DEBIAN_VERSION "3.40.1-2+deb12u2")

find_program(KC_PYTHON3 python3 REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(KC_DEBIAN_DIR "${CMAKE_BINARY_DIR}/debian")

# Unpacks a pinned Debian source package and sets `out` to its tree.
function(kc_debian_source package version out)
  execute_process(
    COMMAND ${KC_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/debian_source.py --state ${KC_DEBIAN_DIR}/apt
            --dest ${KC_DEBIAN_DIR} ${package} ${version}
    OUTPUT_VARIABLE output
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The Debian source package ${package} ${version} could not be had")
  endif()
  string(STRIP "${output}" output)
  string(REGEX REPLACE ".*\n" "" tree "${output}")
  set(${out} "${tree}" PARENT_SCOPE)
endfunction()

# Header-only libraries: their Debian folders are linked into a folder of their own, so that the
# rest of the host's /usr/include (its C library) never reaches the WebAssembly compiler.
function(kc_host_headers out)
  set(dir "${CMAKE_BINARY_DIR}/host-headers")
  file(MAKE_DIRECTORY ${dir}/GL)
  foreach(entry nlohmann glm GL/glcorearb.h)
    find_path(found ${entry} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT found)
      message(FATAL_ERROR "/usr/include/${entry} is missing: run ./scripts/install-deps web")
    endif()
    file(CREATE_LINK ${found}/${entry} ${dir}/${entry} SYMBOLIC)
    unset(found CACHE)
  endforeach()
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

kc_host_headers(KC_HOST_HEADERS)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${KC_HOST_HEADERS})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${KC_HOST_HEADERS})
# The Khronos declarations of the OpenGL functions the renderer loads (GL/glcorearb.h).
add_library(kc_gl_headers INTERFACE)
target_include_directories(kc_gl_headers SYSTEM INTERFACE ${KC_HOST_HEADERS})
if(NOT EXISTS /usr/include/stb/stb_truetype.h)
  message(FATAL_ERROR "/usr/include/stb is missing: run ./scripts/install-deps web")
endif()
add_library(kc_stb INTERFACE)
target_include_directories(kc_stb SYSTEM INTERFACE /usr/include/stb)
# One thread: the browser's main thread runs the frame loop and the mixer.
add_library(Threads::Threads INTERFACE IMPORTED)

# Bullet: its three libraries through the single-file builds the source tree carries, in
# single precision as Debian builds its libbullet.
kc_debian_source(bullet ${KC_BULLET_DEBIAN_VERSION} KC_BULLET_TREE)
add_library(kc_bullet_wasm STATIC ${KC_BULLET_TREE}/src/btLinearMathAll.cpp
                                  ${KC_BULLET_TREE}/src/btBulletCollisionAll.cpp
                                  ${KC_BULLET_TREE}/src/btBulletDynamicsAll.cpp)
target_include_directories(kc_bullet_wasm SYSTEM PUBLIC ${KC_BULLET_TREE}/src)
# Not our code: its warnings are the library's own.
target_compile_options(kc_bullet_wasm PRIVATE -w)
add_library(kc_bullet INTERFACE)
target_link_libraries(kc_bullet INTERFACE kc_bullet_wasm)

# SQLite: the amalgamation made from the source package with its own tools (a host C compiler
# and tclsh), once per pinned version, then compiled for one thread without extensions. Only the
# amalgamation is kept: the unpacked source tree goes once it is made.
set(KC_SQLITE_AMALGAMATION "${KC_DEBIAN_DIR}/sqlite3-${KC_SQLITE_DEBIAN_VERSION}-amalgamation")
if(NOT EXISTS ${KC_SQLITE_AMALGAMATION}/sqlite3.c)
  kc_debian_source(sqlite3 ${KC_SQLITE_DEBIAN_VERSION} KC_SQLITE_TREE)
  message(STATUS "Making the SQLite amalgamation from ${KC_SQLITE_TREE}")
  file(REMOVE_RECURSE ${KC_SQLITE_AMALGAMATION}.work)
  file(MAKE_DIRECTORY ${KC_SQLITE_AMALGAMATION}.work)
  # The host's compiler, not the WebAssembly one: the generators run here.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=CFLAGS --unset=LDFLAGS CC=cc
            sh ${KC_SQLITE_TREE}/configure --disable-tcl --disable-readline
    WORKING_DIRECTORY ${KC_SQLITE_AMALGAMATION}.work
    OUTPUT_QUIET
    RESULT_VARIABLE result)
  if(result EQUAL 0)
    execute_process(COMMAND make sqlite3.c WORKING_DIRECTORY ${KC_SQLITE_AMALGAMATION}.work
                    OUTPUT_QUIET RESULT_VARIABLE result)
  endif()
  if(NOT result EQUAL 0 OR NOT EXISTS ${KC_SQLITE_AMALGAMATION}.work/sqlite3.c)
    message(FATAL_ERROR "The SQLite amalgamation could not be made (needs cc, make and tclsh)")
  endif()
  file(MAKE_DIRECTORY ${KC_SQLITE_AMALGAMATION})
  file(COPY ${KC_SQLITE_AMALGAMATION}.work/sqlite3.c ${KC_SQLITE_AMALGAMATION}.work/sqlite3.h
       DESTINATION ${KC_SQLITE_AMALGAMATION})
  file(REMOVE_RECURSE ${KC_SQLITE_AMALGAMATION}.work ${KC_SQLITE_TREE})
  file(REMOVE ${KC_DEBIAN_DIR}/sqlite3.stamp)
endif()
add_library(kc_sqlite_wasm STATIC ${KC_SQLITE_AMALGAMATION}/sqlite3.c)
target_include_directories(kc_sqlite_wasm SYSTEM PUBLIC ${KC_SQLITE_AMALGAMATION})
# The browser's file system has no shared memory between processes, so no write-ahead log;
# the stores then keep SQLite's rollback journal.
target_compile_definitions(kc_sqlite_wasm PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                                                  SQLITE_OMIT_WAL SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(kc_sqlite_wasm PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS kc_sqlite_wasm)
