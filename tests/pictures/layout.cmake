# Every screen at the window sizes players use, checked by the widgets the window shows (see
# check_layout.py): a landscape and a portrait window, a small window and a phone either way up,
# in English, and the phone and the small window in Portuguese, whose texts run longer (the
# messages that show now and then at every size). Each script tours a part of the game; the
# pictures it takes are left in the build folder to look at.
# Included by tests/cli.cmake under a virtual X server.
set(KC_LAYOUT_DIR ${KC_SHOT_DIR}/layout)
# The tours (pictures/layout_TOUR.json) and what else each checks: in the left-handed layout the
# gauge has nothing over or under it and the coins keep their coin.
set(KC_LAYOUT_TOURS menu menu_owned run run_left)
set(KC_LAYOUT_CHECKS_run_left --keep-clear /Canvas/PowerGaugeCanhoto/PowerSliderCanhoto
                              --expect-drawn /Canvas/CoinsCanhoto/CoinIcon)

# One test per tour, size and language.
function(kc_layout_test tour size language)
  set(name layout_${tour}_${size})
  if(NOT language STREQUAL "en_US")
    set(name ${name}_${language})
  endif()
  set(dir ${KC_LAYOUT_DIR}/${tour}-${size}-${language})
  file(MAKE_DIRECTORY ${dir})
  add_test(NAME ${name}
           COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/pictures/check_layout.py
                   --fresh ${dir}/data ${KC_LAYOUT_CHECKS_${tour}} --
                   ${CMAKE_COMMAND} -E env --unset=LC_ALL --unset=LC_MESSAGES
                   LANG=${language}.UTF-8 LIBGL_ALWAYS_SOFTWARE=1
                   ${XVFB_RUN} -a -s "-screen 0 1920x1920x24"
                   ${CMAKE_COMMAND} -E chdir ${dir}
                   $<TARGET_FILE:kickchain> play --size ${size} --samples 0
                   --script ${CMAKE_CURRENT_SOURCE_DIR}/pictures/layout_${tour}.json
                   --data-dir ${dir}/data)
  set_tests_properties(${name} PROPERTIES TIMEOUT 900 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endfunction()

foreach(size 1280x720 720x1280 480x320 390x844 844x390)
  foreach(tour ${KC_LAYOUT_TOURS})
    kc_layout_test(${tour} ${size} en_US)
  endforeach()
endforeach()
foreach(size 480x320 390x844)
  foreach(tour menu run)
    kc_layout_test(${tour} ${size} pt_BR)
  endforeach()
endforeach()
# What says why a tap did nothing (the menu's and the store's notices), the keeper hint, the cash
# a new checkpoint pays and the missions' call-out, in Portuguese at every size.
foreach(size 1280x720 720x1280 480x320 390x844 844x390)
  kc_layout_test(texts ${size} pt_BR)
endforeach()
