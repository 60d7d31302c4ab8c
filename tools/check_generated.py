#!/usr/bin/env python3
"""Checks that the committed content is what the content generators write: runs every generator
into a scratch folder (the levels, the menu with its pictures, the store screen with the ball's
looks, and the sounds and music when the audio generator's program is given) and compares every
file they write with the assets, byte for byte. It also looks for files in the places only they
fill that they no longer write. A hand edit of a generated file would be lost at the next run of
its generator, and a generator changed without rerunning it leaves the game behind (a menu
written before an area's scene existed offers no way to play it): change the generator, rerun it
and commit both.

    python3 tools/check_generated.py [--audiogen PROGRAM] [ASSETS [SCRATCH]]

PROGRAM is the built kc_audiogen. Exits 1 and names the files when anything differs.
"""
import argparse
import fnmatch
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

TOOLS = os.path.dirname(os.path.abspath(__file__))
for folder in ("levelgen", "menugen", "storegen"):
    sys.path.insert(0, os.path.join(TOOLS, folder))

import make_campinho  # noqa: E402
import make_menu  # noqa: E402
import make_scenarios  # noqa: E402
import make_store  # noqa: E402

AREAS = ("Campinho", "Beach", "Suburbio", "Downtown")


def files_under(root):
    out = set()
    for folder, _, names in os.walk(root):
        for name in names:
            out.add(os.path.relpath(os.path.join(folder, name), root))
    return out


def levels(assets, scratch):
    make_campinho.ROOT = scratch
    make_campinho.RES = os.path.join(scratch, "Resources")
    make_scenarios.SCENES = os.path.join(scratch, "Scenes")
    os.makedirs(make_scenarios.SCENES)
    make_campinho.main()
    make_scenarios.main()


def menu(assets, scratch):
    # It reads which areas have a play scene from the committed assets.
    make_menu.ROOT = assets
    make_menu.OUT = scratch
    os.makedirs(os.path.join(scratch, "Scenes"))
    make_menu.main()


def store(assets, scratch):
    make_store.ROOT = os.path.join(scratch, "Resources")
    make_store.main()


def audio(program):
    def run(assets, scratch):
        done = subprocess.run([program, os.path.join(scratch, "Audio")], stdout=subprocess.DEVNULL)
        if done.returncode != 0:
            raise RuntimeError("%s exited with %d" % (program, done.returncode))
    return run


# Each generator with the places that only it fills (folders, or file patterns in a folder).
def generators(audiogen):
    out = [
        ("levels", levels, [os.path.join("Resources", a) for a in AREAS]
         + [os.path.join("Resources", "Goals", a) for a in AREAS]),
        ("menu", menu, [os.path.join("Sprites", "Menu")]),
        ("store", store, [os.path.join("Resources", "Visuals", "Boleta*.json")]),
    ]
    if audiogen:
        out.append(("sounds", audio(audiogen), [os.path.join("Audio", "Sounds"),
                                                os.path.join("Audio", "Music")]))
    return out


def committed_in(assets, place):
    folder, pattern = place, "*"
    if "*" in os.path.basename(place):
        folder, pattern = os.path.split(place)
    found = set()
    for rel in files_under(os.path.join(assets, folder)):
        if fnmatch.fnmatch(os.path.basename(rel), pattern):
            found.add(os.path.join(folder, rel))
    return found


def check(name, generate, places, assets, scratch):
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    generate(assets, scratch)
    written = files_under(scratch)
    problems = []
    for rel in sorted(written):
        committed = os.path.join(assets, rel)
        if not os.path.isfile(committed):
            problems.append("%s: not committed: %s" % (name, rel))
        elif not filecmp.cmp(committed, os.path.join(scratch, rel), shallow=False):
            problems.append("%s: differs from what the generator writes: %s" % (name, rel))
    for place in places:
        for rel in sorted(committed_in(assets, place) - written):
            problems.append("%s: no longer written by the generator: %s" % (name, rel))
    print("%s: %d files written, %d problems" % (name, len(written), len(problems)))
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--audiogen", help="the built audio generator (kc_audiogen)")
    parser.add_argument("assets", nargs="?", default=os.path.join(TOOLS, "..", "assets"))
    parser.add_argument("scratch", nargs="?")
    args = parser.parse_args(argv[1:])
    assets = os.path.abspath(args.assets)
    scratch = os.path.abspath(args.scratch or tempfile.mkdtemp(prefix="generated-"))
    problems = []
    for name, generate, places in generators(args.audiogen):
        problems += check(name, generate, places, assets, os.path.join(scratch, name))
    shutil.rmtree(scratch, ignore_errors=True)
    if not args.audiogen:
        print("sounds: not checked (no --audiogen)")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
