# The game started from outside on files a damaged disk or another program may leave in the data
# folder and the language folder (wrong shapes, a number past a double's range, links to
# /dev/zero and to files that must not be written, temporary files of killed writes): it plays
# on, moves the damaged files aside and writes through no link (tests/tools/damaged_files.sh).
set(KC_DAMAGED_DIR ${CMAKE_CURRENT_BINARY_DIR}/damaged-files)
add_test(NAME damaged_files_sim
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/tools/damaged_files.sh sim $<TARGET_FILE:kickchain>
                 ${KC_ASSETS_DIR} ${KC_DAMAGED_DIR}/sim)
set_tests_properties(damaged_files_sim PROPERTIES TIMEOUT 120)
if(TARGET kc_gl)
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    add_test(NAME damaged_files_play
             COMMAND ${CMAKE_COMMAND} -E env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
                     ${XVFB_RUN} -a -s "-screen 0 640x480x24"
                     sh ${CMAKE_CURRENT_SOURCE_DIR}/tools/damaged_files.sh play
                     $<TARGET_FILE:kickchain> ${KC_ASSETS_DIR} ${KC_DAMAGED_DIR}/play)
    set_tests_properties(damaged_files_play PROPERTIES TIMEOUT 180
                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
endif()
