# What each moment of run_moments.json must show (1280x720; boxes and colours as in
# screenshot_check). Included by tests/cli.cmake, which plays the script under a virtual X server.
function(kc_run_moment name)
  add_test(NAME run_moment_${name}
           COMMAND screenshot_check ${KC_SHOT_DIR}/moments/${name}.png --size 1280x720 ${ARGN})
  set_tests_properties(run_moment_${name} PROPERTIES FIXTURES_REQUIRED run_moments)
endfunction()

# Held 2.2 s: the fill has passed the level 2 mark and is all in level 2's green (the shirts it
# knocks down), nothing of it above; the max-power band stays shut under its padlock. The goal
# the ball will be kicked to, the first, glows on the turf and shows its number in gold.
kc_run_moment(charge
              --color-in 1202,360,1234,540,51,178,76,30
              --not-color-in 1202,180,1234,330,51,178,76,30
              --some-color-in 1202,200,1234,240,217,219,230,30,20
              --some-color-in 470,186,700,204,194,227,158,30,800
              --some-color-in 555,35,605,72,255,219,64,30,60)
# In flight: the ball streams a trail in level 2's green behind it.
kc_run_moment(flight
              --some-color-in 560,340,760,520,80,184,76,20,400)
# Through the first goal: "+10" floats up in gold over the goal mouth, and the mark has moved on:
# the second goal's number is in gold, the first one's no longer.
kc_run_moment(goal
              --some-color-in 560,90,720,150,255,219,51,30,300
              --some-color-in 715,85,760,118,255,219,64,30,50
              --not-color-in 620,20,660,58,255,219,64,40)
# The first checkpoint: the banner across the top with its gold title and the new best called out.
kc_run_moment(checkpoint
              --color-in 370,190,420,270,25,43,62,25
              --some-color-in 500,125,780,175,255,214,51,40,1000
              --some-color-in 430,180,570,208,102,255,128,40,200)
# A strength-3 keeper knocked down: its ragdoll tumbles away in the keeper's orange shirt and
# yellow gloves.
kc_run_moment(knockdown
              --some-color-in 560,280,720,480,250,170,30,40,300
              --some-color-in 560,280,720,480,255,250,85,30,30)
