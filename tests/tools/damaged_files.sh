#!/bin/sh
# Starts the game on a data folder and a language folder holding what a damaged disk or another
# program may leave there, and checks that it plays on and damages nothing:
#   damaged_files.sh play|sim KICKCHAIN ASSETS WORK
# play runs the window (under the caller's X server) with the desktop's own services; sim the
# headless game, which reads the same language files.
set -u
mode=$1 game=$2 assets=$3 work=$4
rm -rf "$work"
mkdir -p "$work/data/cloud" "$work/assets/Languages"
data=$work/data
# The texts of the first assets folder: English past a double's range, Portuguese sound.
printf '{"a": 1e999}\n' > "$work/assets/Languages/en.json"
cp "$assets/Languages/pt.json" "$work/assets/Languages/pt.json"
ln -s "$assets/Fonts" "$assets/GameServices" "$work/assets/"
printf 'keep me\n' > "$work/victim"
printf '{"nextId": "x"}' > "$data/notifications.json"
printf '{"signedIn": "yes"}' > "$data/social.json"
ln -s /dev/zero "$data/cloud-pending.json"
for name in kickchain.lock notifications.json.tmp social.json.tmp; do
    ln -s "$work/victim" "$data/$name"
done
sh -c 'exit 0' & wait $!
ended=$!
printf 'half' > "$data/cloud/.achievements.json.tmp-$ended-0"
printf 'half' > "$data/cloud/.SavePower.save.tmp-$ended-0"

if [ "$mode" = play ]; then
    LANG=en_US.UTF-8 "$game" play --assets "$work/assets" --assets "$assets" --data-dir "$data" \
        --size 640x360 --frames 60 --screenshot "$work/shot.png" > "$work/out.txt" 2>&1
else
    printf '[{"load": "Menu"}, {"seconds": 5}, {"dump": ["log"]}]\n' > "$work/script.json"
    LANG=en_US.UTF-8 "$game" sim --assets "$work/assets" --assets "$assets" --data-dir "$data" \
        "$work/script.json" > "$work/out.txt" 2>&1
fi
code=$?
cat "$work/out.txt"
fail() {
    echo "FAILED: $*"
    exit 1
}
[ "$code" -eq 0 ] || fail "the game exited with $code"
grep -q "en.json: damaged: number overflow parsing '1e999'" "$work/out.txt" ||
    fail "no warning naming the damaged language file"
[ "$(cat "$work/victim")" = "keep me" ] || fail "a planted link was written through"
[ "$mode" = play ] || { echo "PASSED"; exit 0; }
for name in notifications.json social.json cloud-pending.json; do
    ls "$data/$name".damaged-* > /dev/null 2>&1 || fail "$name was not moved aside"
done
[ -f "$data/kickchain.lock" ] && [ ! -L "$data/kickchain.lock" ] || fail "the lock is no file of its own"
[ -z "$(ls -A "$data/cloud" | grep '\.tmp-')" ] || fail "temporary files left in the cloud folder"
echo "PASSED"
