#!/bin/sh
# The ./play script on a small project of its own shape (a release preset, source folders globbed
# as the game's are, a program at build/release/src/kickchain), with real CMake and Ninja: it
# says "Building the game..." when it builds and only then, shows a compile error in full and
# does not start an old program after a failed build.
#   play_script_test.sh PLAY_SCRIPT WORK_DIR
set -eu
play_script=$1
work=$2
rm -rf "$work"
mkdir -p "$work/scripts" "$work/src"
cp "$play_script" "$work/play"
printf '#!/bin/sh\n' >"$work/scripts/install-deps"
chmod +x "$work/play" "$work/scripts/install-deps"
cat >"$work/CMakePresets.json" <<'JSON'
{"version": 6,
 "configurePresets": [{"name": "release", "binaryDir": "${sourceDir}/build/release",
                       "generator": "Ninja", "cacheVariables": {"CMAKE_BUILD_TYPE": "Release"}}],
 "buildPresets": [{"name": "release", "configurePreset": "release"}]}
JSON
cat >"$work/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(play_script_check LANGUAGES C)
add_subdirectory(src)
CMAKE
cat >"$work/src/CMakeLists.txt" <<'CMAKE'
file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
add_executable(kickchain ${sources})
CMAKE
program() {
    printf '#include <stdio.h>\nint main(int argc, char **argv) {\n    printf("%s %%s %%s\\n", argv[1], argv[2]);\n    return 0;\n}\n' "$1" >"$work/src/main.c"
}
failed=0
# check NAME OUTPUT_FILE: each further argument is "+TEXT" (must be in the output) or "-TEXT".
check() {
    name=$1
    out=$2
    shift 2
    for want in "$@"; do
        text=${want#?}
        if grep -qF -- "$text" "$out"; then found=+; else found=-; fi
        if [ "$found" != "$(printf '%.1s' "$want")" ]; then
            echo "$name: expected the output $( [ "$found" = + ] && echo "not ")to hold \"$text\":"
            sed 's/^/    /' "$out"
            failed=1
        fi
    done
}
out=$work/out.txt

program "first build"
"$work/play" --size 1x1 >"$out" 2>&1 || true
check "first run" "$out" "+Configuring the release build" "+Building the game..." \
    "+first build play --size"

"$work/play" --size 1x1 >"$out" 2>&1 || true
check "nothing to build" "$out" "-Building the game..." "-Re-checking" "-no work to do" \
    "+first build play --size"

program "changed"
"$work/play" --size 1x1 >"$out" 2>&1 || true
check "a changed source" "$out" "+Building the game..." "+changed play --size"

printf 'int main(void) { return undeclared_name; }\n' >"$work/src/main.c"
status=0
"$work/play" --size 1x1 >"$out" 2>&1 || status=$?
check "a compile error" "$out" "+Building the game..." "+undeclared_name" "-changed play"
if [ "$status" = 0 ]; then
    echo "a compile error: ./play exited 0"
    failed=1
fi

if [ "$failed" = 0 ]; then
    echo "play script: builds and speaks only when there is something to build"
    rm -rf "$work"
fi
exit "$failed"
