# Tests that drive the built kickchain program from outside.

# The windowed game under a virtual X server with Mesa's software renderer: a screenshot of the
# render check scene must show the pitch, the goal frames where the camera sees them, and the
# power slider where its anchors put it (1280x720: right edge inset 40 px, 40 x 400 px, 60% full).
if(TARGET kc_gl)
  add_executable(screenshot_check ${CMAKE_CURRENT_SOURCE_DIR}/tools/ScreenshotCheck.cpp)
  target_link_libraries(screenshot_check PRIVATE kc_stb kc_warnings)

  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    set(KC_SHOT_DIR ${CMAKE_CURRENT_BINARY_DIR}/screenshots)
    add_test(NAME render_check_screenshot
             COMMAND ${CMAKE_COMMAND} -E env LIBGL_ALWAYS_SOFTWARE=1
                     ${XVFB_RUN} -a -s "-screen 0 1280x720x24"
                     $<TARGET_FILE:kickchain> play --scene RenderCheck --size 1280x720
                     --assets ${KC_ASSETS_DIR} --assets ${KC_TEST_DATA_DIR}
                     --screenshot ${KC_SHOT_DIR}/render-check.png --frames 30
                     --data-dir ${KC_SHOT_DIR}/data)
    # The X client and GL driver libraries keep a little memory to the end of the process (and
    # the driver is unloaded before the leak report can name it): leak checks are off for this
    # one run; the address and undefined-behaviour checks stay on.
    set_tests_properties(render_check_screenshot PROPERTIES FIXTURES_SETUP render_check_shot
                         TIMEOUT 120 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    add_test(NAME render_check_picture
             COMMAND screenshot_check ${KC_SHOT_DIR}/render-check.png --size 1280x720
                     --green-below 0.3
                     # The near goal (x = +3) stands right of the middle, the far one (x = -3)
                     # left of it: the world is not mirrored.
                     --white-in 690,270,850,360,200
                     --white-in 520,245,620,300,60
                     --not-color-in 430,270,590,360,255,255,255,30
                     # The power slider: fill in its lower 60%, background above, and nothing
                     # of it right of its box.
                     --color-in 1208,340,1232,540,255,204,0,30
                     --color-in 1208,180,1232,300,26,26,38,30
                     --not-color-in 1245,160,1280,560,255,204,0,30)
    set_tests_properties(render_check_picture PROPERTIES FIXTURES_REQUIRED render_check_shot)

    # The Campinho run after its fade-in: the pitch below, the first goal frame ahead of the
    # ball, the coin count at the top left and the empty power slider at the right edge.
    add_test(NAME campinho_screenshot
             COMMAND ${CMAKE_COMMAND} -E env LIBGL_ALWAYS_SOFTWARE=1
                     ${XVFB_RUN} -a -s "-screen 0 1280x720x24"
                     $<TARGET_FILE:kickchain> play --scene Campinho --size 1280x720
                     --screenshot ${KC_SHOT_DIR}/campinho.png --frames 240
                     --data-dir ${KC_SHOT_DIR}/campinho-data)
    set_tests_properties(campinho_screenshot PROPERTIES FIXTURES_SETUP campinho_shot
                         TIMEOUT 120 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    add_test(NAME campinho_picture
             COMMAND screenshot_check ${KC_SHOT_DIR}/campinho.png --size 1280x720
                     --green-below 0.3
                     --white-in 480,90,690,200,150
                     # The run's coins beside their coin.
                     --white-in 78,25,130,65,20
                     --color-in 44,40,56,50,242,158,20,30
                     # The slider: 44 x 380 reference pixels, 40 in from the right edge,
                     # centred in height, nothing right of it. Its bands over the pitch: level 1
                     # pale below 1.9, level 2 in the green of the keepers it knocks down, and
                     # the max-power band shut with its padlock at the top.
                     --color-in 1202,380,1234,540,102,131,96,30
                     --color-in 1202,285,1234,355,47,114,47,30
                     --some-color-in 1202,200,1234,240,217,219,230,30,20
                     --not-color-in 1202,180,1234,255,47,85,35,15
                     --not-color-in 1245,160,1280,560,102,131,96,15)
    set_tests_properties(campinho_picture PROPERTIES FIXTURES_REQUIRED campinho_shot)

    # Left to itself the window multisamples on graphics hardware only: Mesa's software renderer
    # gets a plain framebuffer, unless the command line asks for samples (the renderer's info
    # lines reach the terminal with --verbose).
    foreach(samples auto 4)
      if(samples STREQUAL "auto")
        set(expect "draws in software: no multisampling.*Renderer: no multisampling")
      else()
        set(expect "Renderer: 4x multisampling")
      endif()
      add_test(NAME software_renderer_samples_${samples}
               COMMAND ${CMAKE_COMMAND} -E env LIBGL_ALWAYS_SOFTWARE=1
                       ${XVFB_RUN} -a -s "-screen 0 1280x720x24"
                       $<TARGET_FILE:kickchain> play --scene RenderCheck --size 320x240
                       --samples ${samples} --verbose --assets ${KC_ASSETS_DIR} --assets ${KC_TEST_DATA_DIR}
                       --screenshot ${KC_SHOT_DIR}/samples-${samples}.png --frames 2
                       --data-dir ${KC_SHOT_DIR}/samples-data-${samples})
      set_tests_properties(software_renderer_samples_${samples} PROPERTIES TIMEOUT 120
                           PASS_REGULAR_EXPRESSION "${expect}"
                           ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    endforeach()

    # The menu after its intro (4 s), in a landscape and a portrait window: the title at the
    # top centre, the area, store and achievements buttons stacked below the middle in the button
    # colour (every one leads somewhere), and the settings button in the top right corner.
    foreach(size 1280x720 720x1280)
      add_test(NAME menu_screenshot_${size}
               COMMAND ${CMAKE_COMMAND} -E env LIBGL_ALWAYS_SOFTWARE=1
                       ${XVFB_RUN} -a -s "-screen 0 1280x1280x24"
                       $<TARGET_FILE:kickchain> play --size ${size}
                       --screenshot ${KC_SHOT_DIR}/menu-${size}.png --frames 300
                       --data-dir ${KC_SHOT_DIR}/menu-data-${size})
      set_tests_properties(menu_screenshot_${size} PROPERTIES FIXTURES_SETUP menu_shot_${size}
                           TIMEOUT 120 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    endforeach()
    add_test(NAME menu_picture_1280x720
             COMMAND screenshot_check ${KC_SHOT_DIR}/menu-1280x720.png --size 1280x720
                     --white-in 400,115,880,215,500
                     --color-in 500,300,570,340,255,158,26,40
                     --color-in 500,400,570,440,255,158,26,40
                     --color-in 460,500,490,540,255,158,26,40
                     --color-in 1060,40,1090,72,64,71,84,30)
    add_test(NAME menu_picture_720x1280
             COMMAND screenshot_check ${KC_SHOT_DIR}/menu-720x1280.png --size 720x1280
                     --white-in 100,115,620,215,500
                     --color-in 200,580,260,620,255,158,26,40
                     --color-in 200,680,260,720,255,158,26,40
                     --color-in 200,780,260,820,255,158,26,40
                     --color-in 500,40,530,72,64,71,84,30)
    set_tests_properties(menu_picture_1280x720 PROPERTIES FIXTURES_REQUIRED menu_shot_1280x720)
    set_tests_properties(menu_picture_720x1280 PROPERTIES FIXTURES_REQUIRED menu_shot_720x1280)

    # Moments of a first Campinho run, played by a script in the window on a fresh device:
    # the charge at level 2, a flight, a goal's "+10", a knock-down and the first checkpoint.
    # The knock-down is played in the keeper-lane test scene, where a keeper stands in the path.
    set(KC_MOMENTS_DIR ${KC_SHOT_DIR}/moments)
    file(MAKE_DIRECTORY ${KC_SHOT_DIR})
    add_test(NAME run_moments_fresh_device
             COMMAND ${CMAKE_COMMAND} -E rm -rf ${KC_MOMENTS_DIR})
    add_test(NAME run_moments_screenshots
             COMMAND ${CMAKE_COMMAND} -E env LIBGL_ALWAYS_SOFTWARE=1
                     ${XVFB_RUN} -a -s "-screen 0 1280x720x24"
                     ${CMAKE_COMMAND} -E chdir ${KC_SHOT_DIR}
                     $<TARGET_FILE:kickchain> play --size 1280x720 --samples 0
                     --assets ${KC_ASSETS_DIR} --assets ${KC_TEST_DATA_DIR}
                     --script ${CMAKE_CURRENT_SOURCE_DIR}/pictures/run_moments.json
                     --data-dir ${KC_MOMENTS_DIR}/data)
    set_tests_properties(run_moments_fresh_device PROPERTIES FIXTURES_SETUP run_moments_fresh)
    set_tests_properties(run_moments_screenshots PROPERTIES FIXTURES_SETUP run_moments
                         FIXTURES_REQUIRED run_moments_fresh
                         TIMEOUT 600 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    include(${CMAKE_CURRENT_SOURCE_DIR}/pictures/run_moments.cmake)

    # The end screens' buttons pressed with the pointer and then with Space or Enter while the
    # scene loads, played in the window on a fresh device: each press banks the run's coins once
    # (the victory's gold too), and after the pause screen's Menu, Esc and Space leave the run
    # paused behind the loading screen.
    set(KC_PRESSES_DIR ${KC_SHOT_DIR}/presses)
    add_test(NAME end_screen_presses_fresh_device
             COMMAND ${CMAKE_COMMAND} -E rm -rf ${KC_PRESSES_DIR})
    add_test(NAME end_screen_presses_in_the_window
             COMMAND ${CMAKE_COMMAND} -E env LIBGL_ALWAYS_SOFTWARE=1
                     ${XVFB_RUN} -a -s "-screen 0 1280x720x24"
                     $<TARGET_FILE:kickchain> play --size 1280x720 --samples 0
                     --assets ${KC_ASSETS_DIR}
                     --script ${CMAKE_SOURCE_DIR}/tests/sim/end_screen_buttons_work_once.json
                     --data-dir ${KC_PRESSES_DIR}/data)
    set_tests_properties(end_screen_presses_fresh_device PROPERTIES
                         FIXTURES_SETUP end_screen_presses_fresh)
    set_tests_properties(end_screen_presses_in_the_window PROPERTIES
                         FIXTURES_REQUIRED end_screen_presses_fresh
                         TIMEOUT 300 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0"
                         PASS_REGULAR_EXPRESSION
                         "\"settings:Moedas\":10}.*\"settings:Moedas\":20}.*\"settings:Moedas\":30}.*\"settings:Moedas\":1040,.*\"tag:Controller#RunScreens.paused\":true")
  endif()
endif()

# The settings file as a person reads it with the sqlite3 shell: a float is a number, not its
# bit pattern.
find_program(SQLITE3_SHELL sqlite3)
if(SQLITE3_SHELL)
  set(KC_STORED_DIR ${CMAKE_CURRENT_BINARY_DIR}/stored-form)
  file(WRITE ${KC_STORED_DIR}/write.json
       "[{\"settings\": {\"TempoGlobal\": {\"float\": 22.599827}, \"Moedas\": {\"int\": 1250}}}]\n")
  add_test(NAME stored_float_written
           COMMAND $<TARGET_FILE:kickchain> sim --assets ${KC_ASSETS_DIR}
                   --data-dir ${KC_STORED_DIR}/data ${KC_STORED_DIR}/write.json)
  set_tests_properties(stored_float_written PROPERTIES FIXTURES_SETUP stored_float)
  add_test(NAME stored_float_reads_as_a_number
           COMMAND ${SQLITE3_SHELL} ${KC_STORED_DIR}/data/settings.db
                   "select value from entries where key = 'TempoGlobal' or key = 'Moedas' order by key")
  set_tests_properties(stored_float_reads_as_a_number PROPERTIES FIXTURES_REQUIRED stored_float
                       PASS_REGULAR_EXPRESSION "^1250\n22\\.59982[67]")
endif()

# The kill loop's game case: the game is killed with SIGKILL the moment it reports the first
# checkpoint of Campinho, a few times over, and each next start must begin at that checkpoint.
if(TARGET kc_storestress)
  add_test(NAME checkpoint_survives_a_kill
           COMMAND kc_storestress --game $<TARGET_FILE:kickchain> --cycles 5
                   --dir ${CMAKE_CURRENT_BINARY_DIR}/checkpoint-kills)
  set_tests_properties(checkpoint_survives_a_kill PROPERTIES TIMEOUT 300
                       PASS_REGULAR_EXPRESSION "5 cycles, 0 checkpoints lost")
endif()

# A sample of every scenario's containers through the level checker: the first, and every
# fifth up to the last, the hardest. A content change that makes one of them unbeatable fails
# the build (the checker exits 1). The whole check is `kickchain check-levels` (see README).
# The content is the same in every build: it is checked once, in the build without sanitizers
# (the checker's own code runs under them in its unit test).
if(NOT KC_SANITIZE)
  add_test(NAME level_check_sample
           COMMAND $<TARGET_FILE:kickchain> check-levels --assets ${KC_ASSETS_DIR} -j2
                   --containers 1,5,10,15,20,25,30,35,40
                   --csv ${CMAKE_CURRENT_BINARY_DIR}/level-check-sample.csv)
  set_tests_properties(level_check_sample PROPERTIES PROCESSORS 2 TIMEOUT 1800)
  # ./play builds before it plays and says "Building the game..." only when something is built.
  add_test(NAME play_script_builds_only_when_needed
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/tools/play_script_test.sh ${CMAKE_SOURCE_DIR}/play
                   ${CMAKE_CURRENT_BINARY_DIR}/play-script)
  set_tests_properties(play_script_builds_only_when_needed PROPERTIES TIMEOUT 300)
  # The committed content is what its generators write, byte for byte: the areas' containers,
  # goals and looks, the menu and its pictures, the store screen and the ball's looks, and every
  # sound and music track (the audio generator, built here without optimisation, must write what
  # a release build wrote). About 15 s, most of it the music on a few threads.
  if(TARGET kc_audiogen)
    set(KC_AUDIOGEN_ARG --audiogen $<TARGET_FILE:kc_audiogen>)
  endif()
  add_test(NAME generated_content_reproduced
           COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/check_generated.py ${KC_AUDIOGEN_ARG}
                   ${KC_ASSETS_DIR} ${CMAKE_CURRENT_BINARY_DIR}/generated-scratch)
  set_tests_properties(generated_content_reproduced PROPERTIES PROCESSORS 4 TIMEOUT 600)
endif()

# The command line: help exits 0, a wrong option or command exits 2 with the usage, an unknown
# scene is named once with the scenes there are, the sim's first log dump shows what start-up
# logged, and the window refuses to run invisibly.
set(KC_CLI_DIR ${CMAKE_CURRENT_BINARY_DIR}/cli)
foreach(args "--help" "-h" "play --help" "sim --help" "sim -h" "check-levels --help")
  string(REPLACE " " "_" name "cli_help${args}")
  string(REPLACE " " ";" argv "${args}")
  add_test(NAME ${name} COMMAND $<TARGET_FILE:kickchain> ${argv})
  set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "^usage: kickchain")
endforeach()
foreach(args "play --bogus" "sim --bogus x.json" "frobnicate" "play --frames" "sim"
             "check-levels --bogus")
  string(REPLACE " " "_" name "cli_usage_error_${args}")
  add_test(NAME ${name}
           COMMAND sh -c "\"$1\" ${args} 2>&1; test $? -eq 2" sh $<TARGET_FILE:kickchain>)
  set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "usage: kickchain")
endforeach()
file(WRITE ${KC_CLI_DIR}/log-first.json "[{\"dump\": [\"log\"]}]\n")
add_test(NAME cli_sim_log_shows_start_up_warnings
         COMMAND sh -c "rm -rf \"$2\" && mkdir -p \"$2\" && echo not-a-database > \"$2/settings.db\" && \"$1\" sim --data-dir \"$2\" \"$3\""
                 sh $<TARGET_FILE:kickchain> ${KC_CLI_DIR}/damaged-data ${KC_CLI_DIR}/log-first.json)
set_tests_properties(cli_sim_log_shows_start_up_warnings PROPERTIES
                     PASS_REGULAR_EXPRESSION "warning: Settings store: [^\"]*settings.db is damaged")
if(TARGET kc_gl)
  add_test(NAME cli_play_without_a_display
           COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                   --unset=SDL_VIDEODRIVER
                   sh -c "\"$1\" play --data-dir \"$2\" 2>&1; test $? -eq 1" sh
                   $<TARGET_FILE:kickchain> ${KC_CLI_DIR}/no-display-data)
  set_tests_properties(cli_play_without_a_display PROPERTIES TIMEOUT 60
                       PASS_REGULAR_EXPRESSION "no display to open the game window on"
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  add_test(NAME cli_play_unknown_scene
           COMMAND sh -c "\"$1\" play --scene NoSuchScene --screenshot \"$2\" --data-dir \"$3\" 2>&1; test $? -eq 1"
                   sh $<TARGET_FILE:kickchain> ${KC_CLI_DIR}/unknown.png ${KC_CLI_DIR}/unknown-data)
  set_tests_properties(cli_play_unknown_scene PROPERTIES TIMEOUT 60
                       PASS_REGULAR_EXPRESSION "kickchain: no scene \"NoSuchScene\" \\(the scenes: Menu, [^\n]*\\)\n$"
                       FAIL_REGULAR_EXPRESSION "no scene[^\n]*\n.*no scene"
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  # A script that cannot be read stops the window's play as it stops the sim: exit 2, no window.
  # (A test with an expected output ignores the exit code: the command prints it.)
  file(WRITE ${KC_CLI_DIR}/malformed.json "[{\"load\": ")
  foreach(script malformed missing)
    add_test(NAME cli_play_script_${script}
             COMMAND sh -c "\"$1\" play --script \"$2\" --data-dir \"$3\" 2>&1; echo \"exit $?\"" sh
                     $<TARGET_FILE:kickchain> ${KC_CLI_DIR}/${script}.json
                     ${KC_CLI_DIR}/script-${script}-data)
    set_tests_properties(cli_play_script_${script} PROPERTIES TIMEOUT 60
                         PASS_REGULAR_EXPRESSION "kickchain play: [^\n]*${script}.json[^\n]*\nexit 2\n"
                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endforeach()
  # The window takes every seed the sim takes, and no other.
  foreach(seed 0 4294967295)
    add_test(NAME cli_play_seed_${seed} COMMAND $<TARGET_FILE:kickchain> play --seed ${seed} --help)
  endforeach()
  add_test(NAME cli_play_seed_out_of_range
           COMMAND sh -c "\"$1\" play --seed 4294967296 2>&1; echo \"exit $?\"" sh
                   $<TARGET_FILE:kickchain>)
  set_tests_properties(cli_play_seed_out_of_range PROPERTIES PASS_REGULAR_EXPRESSION
                       "--seed takes a whole number from 0 to 4294967295\n.*\nexit 2\n")
  if(XVFB_RUN)
    # A script in the window plays on the sim's service doubles: its service steps reach them, the
    # menu's reminder is the double's, and no reminder file or user timer is made for the desktop.
    file(WRITE ${KC_CLI_DIR}/window-services.json
         "[{\"service\": \"clock\", \"command\": {\"set\": \"2024-03-04 08:00:00\"}},\n"
         " {\"load\": \"Menu\"}, {\"frames\": 2},\n"
         " {\"dump\": [\"service:notifications\"]}]\n")
    add_test(NAME cli_play_script_on_the_service_doubles
             COMMAND ${CMAKE_COMMAND} -E env LIBGL_ALWAYS_SOFTWARE=1
                     sh -c "rm -rf \"$4\"; \"$1\" -a -s \"-screen 0 640x480x24\" \"$2\" play --size 320x240 --samples 0 --seed 0 --script \"$3\" --data-dir \"$4\"; echo \"exit $?\"; if test -e \"$4/notifications.json\"; then echo \"a desktop reminder file was made\"; fi"
                     sh ${XVFB_RUN} $<TARGET_FILE:kickchain> ${KC_CLI_DIR}/window-services.json
                     ${KC_CLI_DIR}/window-services-data)
    set_tests_properties(cli_play_script_on_the_service_doubles PROPERTIES TIMEOUT 120
                         PASS_REGULAR_EXPRESSION "\"fireTime\":\"2024-03-06 08:00:00\".*\nexit 0\n"
                         FAIL_REGULAR_EXPRESSION "a desktop reminder file was made"
                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    add_test(NAME cli_screenshot_that_cannot_be_written
             COMMAND ${CMAKE_COMMAND} -E env LIBGL_ALWAYS_SOFTWARE=1
                     sh -c "\"$1\" -a -s \"-screen 0 640x480x24\" \"$2\" play --scene Campinho --size 320x240 --frames 2 --screenshot /nonexistent-folder/shot.png --data-dir \"$3\" 2>&1; test $? -eq 1"
                     sh ${XVFB_RUN} $<TARGET_FILE:kickchain> ${KC_CLI_DIR}/unwritable-data)
    set_tests_properties(cli_screenshot_that_cannot_be_written PROPERTIES TIMEOUT 120
                         PASS_REGULAR_EXPRESSION "cannot write the screenshot"
                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    # Without --frames the picture is taken past the run's fade-in: the pitch, not black.
    add_test(NAME cli_screenshot_default_frames
             COMMAND ${CMAKE_COMMAND} -E env LIBGL_ALWAYS_SOFTWARE=1
                     ${XVFB_RUN} -a -s "-screen 0 1280x720x24"
                     $<TARGET_FILE:kickchain> play --scene Campinho --size 1280x720
                     --screenshot ${KC_CLI_DIR}/default-frames.png --data-dir ${KC_CLI_DIR}/shot-data)
    set_tests_properties(cli_screenshot_default_frames PROPERTIES FIXTURES_SETUP default_frames_shot
                         TIMEOUT 120 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    add_test(NAME cli_screenshot_default_frames_picture
             COMMAND screenshot_check ${KC_CLI_DIR}/default-frames.png --size 1280x720
                     --green-below 0.3)
    set_tests_properties(cli_screenshot_default_frames_picture PROPERTIES
                         FIXTURES_REQUIRED default_frames_shot)
    # --frames alone: the window runs that many frames and closes.
    add_test(NAME cli_frames_without_a_screenshot
             COMMAND ${CMAKE_COMMAND} -E env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
                     ${XVFB_RUN} -a -s "-screen 0 640x480x24"
                     $<TARGET_FILE:kickchain> play --scene Campinho --size 320x240 --frames 30
                     --data-dir ${KC_CLI_DIR}/frames-data)
    set_tests_properties(cli_frames_without_a_screenshot PROPERTIES TIMEOUT 60
                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    # A player starting the game from a terminal sees its warnings only; the info lines (the
    # run's own log, "O Conteiner atual é 0") come with --verbose or KICKCHAIN_LOG=debug.
    foreach(case quiet verbose debug)
      set(extra "")
      set(env "")
      if(case STREQUAL "verbose")
        set(extra "--verbose")
      elseif(case STREQUAL "debug")
        set(env "KICKCHAIN_LOG=debug")
      endif()
      add_test(NAME cli_terminal_log_${case}
               COMMAND ${CMAKE_COMMAND} -E env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ${env}
                       ${XVFB_RUN} -a -s "-screen 0 640x480x24"
                       $<TARGET_FILE:kickchain> play --scene Campinho --size 320x240 --frames 30
                       --data-dir ${KC_CLI_DIR}/terminal-${case}-data ${extra})
      if(case STREQUAL "quiet")
        set_tests_properties(cli_terminal_log_${case} PROPERTIES FAIL_REGULAR_EXPRESSION "info: ")
      else()
        set_tests_properties(cli_terminal_log_${case} PROPERTIES
                             PASS_REGULAR_EXPRESSION "info: O Conteiner atual")
      endif()
      set_tests_properties(cli_terminal_log_${case} PROPERTIES TIMEOUT 60
                           ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    endforeach()
  endif()
endif()
