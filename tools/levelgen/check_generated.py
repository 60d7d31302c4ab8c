#!/usr/bin/env python3
"""Checks that the committed content is what the content generators write: runs make_campinho.py
and make_scenarios.py into a scratch folder and compares every file they write with the assets,
byte for byte, and looks for files in the folders only they fill (the areas' containers and
goals) that they no longer write. A hand edit of a generated file would be lost at the next run
of the generator: make it in the generator instead.

    python3 tools/levelgen/check_generated.py [ASSETS [SCRATCH]]

Exits 1 and names the files when anything differs.
"""
import filecmp
import os
import shutil
import sys
import tempfile

import make_campinho
import make_scenarios

AREAS = ("Campinho", "Beach", "Suburbio", "Downtown")
# Folders whose every file comes from the generators.
GENERATED_ONLY = [os.path.join("Resources", a) for a in AREAS] + \
    [os.path.join("Resources", "Goals", a) for a in AREAS]


def files_under(root):
    out = set()
    for folder, _, names in os.walk(root):
        for name in names:
            out.add(os.path.relpath(os.path.join(folder, name), root))
    return out


def main(argv):
    assets = os.path.abspath(argv[1] if len(argv) > 1 else make_campinho.ROOT)
    scratch = argv[2] if len(argv) > 2 else tempfile.mkdtemp(prefix="levelgen-")
    shutil.rmtree(scratch, ignore_errors=True)
    make_campinho.ROOT = scratch
    make_campinho.RES = os.path.join(scratch, "Resources")
    make_scenarios.SCENES = os.path.join(scratch, "Scenes")
    os.makedirs(make_scenarios.SCENES)
    make_campinho.main()
    make_scenarios.main()
    written = files_under(scratch)
    problems = []
    for rel in sorted(written):
        committed = os.path.join(assets, rel)
        if not os.path.isfile(committed):
            problems.append("not committed: " + rel)
        elif not filecmp.cmp(committed, os.path.join(scratch, rel), shallow=False):
            problems.append("differs from what the generator writes: " + rel)
    for folder in GENERATED_ONLY:
        for rel in sorted(files_under(os.path.join(assets, folder))):
            if os.path.join(folder, rel) not in written:
                problems.append("no longer written by the generator: " + os.path.join(folder, rel))
    shutil.rmtree(scratch, ignore_errors=True)
    for p in problems:
        print(p)
    print("%d files written, %d problems" % (len(written), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
