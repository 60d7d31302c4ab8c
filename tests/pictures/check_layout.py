#!/usr/bin/env python3
"""Plays a script in the game's window and checks every `widgets` dump it prints: the layout a
player sees at that moment, whatever the window's size.

    check_layout.py [--fresh DIR] [--min-touch PT] [--min-text PX] [--keep-clear PATH]...
                    [--expect-drawn PATH]... -- COMMAND...

COMMAND is the game under a virtual X server (`xvfb-run ... kickchain play --size WxH --script
S`); its output is read, its exit code must be 0. --fresh removes DIR first (the data directory
of a new player). For each dump (rectangles in window pixels; on
a screen of normal density, as under Xvfb, a pixel is a point):
  - every drawn widget (of a text, its letters) lies inside the window;
  - every control (a button, toggle or slider that takes the pointer) not behind a screen can be
    reached: the pointer at its centre lands on it; its touch rectangle is at least --min-touch
    points on each side; no two such controls overlap;
  - every text's letters lie inside its box and the window, at --min-text pixels or more, and
    neither cross a control they are not part of, another text, nor a panel drawn over them;
  - the labels in the world (goal numbers, a goal's "+10") lie under no panel;
  - each --keep-clear widget, where drawn, has nothing from outside its own group (its parent's
    widgets) drawn over or under it, and each --expect-drawn widget is drawn in every dump.
A widget is behind a screen when a later-drawn widget that takes the pointer covers it whole (a
pause card's dimmed backdrop, a menu screen): what is behind is checked when it shows. Prints every fault and exits 1 when there is one.
"""
import argparse
import json
import shutil
import subprocess
import sys

# Pixels a rectangle may run past another before it counts: the font's rounding.
SLACK = 2.0
# A panel this opaque hides what is under it.
OPAQUE = 0.3


def parse_args():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--fresh")
    p.add_argument("--min-touch", type=float, default=44.0)
    p.add_argument("--min-text", type=float, default=11.0)
    p.add_argument("--keep-clear", action="append", default=[])
    p.add_argument("--expect-drawn", action="append", default=[])
    p.add_argument("command", nargs=argparse.REMAINDER)
    args = p.parse_args()
    if args.command and args.command[0] == "--":
        args.command = args.command[1:]
    if not args.command:
        p.error("the command that plays the script is missing")
    return args


def overlap(a, b):
    """How far two [x, y, w, h] rectangles cross, across and down (negative: apart)."""
    ox = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    oy = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return ox, oy


def crosses(a, b):
    ox, oy = overlap(a, b)
    return ox > SLACK and oy > SLACK


def contains(outer, inner, slack=SLACK):
    return (inner[0] >= outer[0] - slack and inner[1] >= outer[1] - slack and
            inner[0] + inner[2] <= outer[0] + outer[2] + slack and
            inner[1] + inner[3] <= outer[1] + outer[3] + slack)


def moment_names(command):
    """The name of each widgets dump of the script the command plays: the picture taken next."""
    if "--script" not in command:
        return []
    try:
        with open(command[command.index("--script") + 1]) as f:
            steps = json.load(f)
    except (OSError, ValueError, IndexError):
        return []
    names, waiting = [], False
    for step in steps:
        if "widgets" in step.get("dump", []):
            if waiting:
                names.append("")
            waiting = True
        elif "screenshot" in step and waiting:
            names.append(step["screenshot"].rsplit("/", 1)[-1].rsplit(".", 1)[0])
            waiting = False
    return names


class Moment:
    def __init__(self, dump, frame, name):
        self.frame = frame
        self.name = name
        self.screen = dump["screen"]
        self.window = [0, 0, self.screen[0], self.screen[1]]
        self.widgets = dump["widgets"]
        self.labels = dump["labels"]
        self.faults = []
        for i, w in enumerate(self.widgets):
            w["index"] = i
        self.by_path = {w["path"]: w for w in self.widgets}

    def fault(self, text):
        self.faults.append("%s (frame %d, %dx%d): %s" % (self.name, self.frame, self.screen[0],
                                                         self.screen[1], text))

    def ancestors(self, w):
        out = set()
        p = w["parent"]
        while p >= 0:
            out.add(p)
            p = self.widgets[p]["parent"]
        return out

    def related(self, a, b):
        return a["index"] in self.ancestors(b) or b["index"] in self.ancestors(a)

    def drawn(self, w):
        if w["type"] == "Widget" or w["alpha"] <= 0.01 or w["rect"][2] <= 0.5 or w["rect"][3] <= 0.5:
            return False
        if w["type"] == "Text":
            return bool(w.get("text")) and "ink" in w
        return True

    def full_window(self, w):
        return contains(w["rect"], self.window, 1.0)

    def behind_screen(self, w):
        area = w.get("ink", w["rect"])
        mine = self.ancestors(w)
        for other in self.widgets[w["index"] + 1:]:
            if (other["raycast"] and other["index"] not in mine and other["rect"][2] > 0
                    and contains(other["rect"], area)):
                return True
        return False

    def check(self, args):
        shown = [w for w in self.widgets if self.drawn(w)]
        front = [w for w in shown if not self.behind_screen(w)]
        controls = [w for w in self.widgets if w.get("control") and not self.behind_screen(w)]
        texts = [w for w in front if w["type"] == "Text"]

        # A text's box may reach past the window; its letters may not (below).
        for w in shown:
            if w["type"] != "Text" and not contains(self.window, w["rect"], 1.0):
                self.fault("%s runs out of the window: %s" % (w["path"], w["rect"]))

        for c in controls:
            if not c["reachable"]:
                self.fault("%s cannot be pressed: something lies over its centre" % c["path"])
            side = min(c["touch"][2], c["touch"][3])
            if side < args.min_touch - 0.01:
                self.fault("%s is %.0f points to touch, under %.0f" % (c["path"], side,
                                                                       args.min_touch))
        for i, a in enumerate(controls):
            for b in controls[i + 1:]:
                if not self.related(a, b) and crosses(a["touch"], b["touch"]):
                    self.fault("%s and %s overlap" % (a["path"], b["path"]))

        for t in texts:
            if not contains(t["rect"], t["ink"]):
                self.fault("%s: \"%s\" spills out of its box (%s in %s)"
                           % (t["path"], t["text"], t["ink"], t["rect"]))
            if not contains(self.window, t["ink"], 0.0):
                self.fault("%s: \"%s\" is cut by the window" % (t["path"], t["text"]))
            if t["px"] < args.min_text - 0.01:
                self.fault("%s: \"%s\" is %.1f pixels high, under %.0f"
                           % (t["path"], t["text"], t["px"], args.min_text))
            for c in controls:
                if c["index"] not in self.ancestors(t) and crosses(t["ink"], c["rect"]):
                    self.fault("%s: \"%s\" runs under %s" % (t["path"], t["text"], c["path"]))
            mine = self.ancestors(t)
            for other in self.widgets[t["index"] + 1:]:
                if (other["index"] in mine or not self.drawn(other) or other["type"] == "Text"
                        or other.get("control") or other["alpha"] < OPAQUE
                        or self.full_window(other)):
                    continue
                if crosses(t["ink"], other["rect"]):
                    self.fault("%s: \"%s\" is hidden under %s" % (t["path"], t["text"],
                                                               other["path"]))
        for i, a in enumerate(texts):
            for b in texts[i + 1:]:
                if crosses(a["ink"], b["ink"]):
                    self.fault("\"%s\" (%s) and \"%s\" (%s) overlap"
                               % (a["text"], a["path"], b["text"], b["path"]))

        for label in self.labels:
            for w in front:
                if w["alpha"] >= OPAQUE and not self.full_window(w) and crosses(
                        label["ink"], w.get("ink", w["rect"])):
                    self.fault("the label \"%s\" (%s) lies under %s" % (label["text"],
                                                                         label["name"], w["path"]))

        for path in args.keep_clear:
            kept = self.by_path.get(path)
            if not kept or not self.drawn(kept) or self.behind_screen(kept):
                continue
            group = kept["parent"]
            for w in front:
                if (w is not kept and group not in self.ancestors(w) | {w["index"]}
                        and not self.related(w, kept) and not self.full_window(w)
                        and crosses(w.get("ink", w["rect"]), kept["rect"])):
                    self.fault("%s lies over %s" % (w["path"], path))
        for path in args.expect_drawn:
            w = self.by_path.get(path)
            if not w or not self.drawn(w):
                self.fault("%s is not drawn" % path)


def main():
    args = parse_args()
    run = subprocess.run(args.command, stdout=subprocess.PIPE, text=True)
    if args.fresh:
        shutil.rmtree(args.fresh, ignore_errors=True)
    names = moment_names(args.command)
    faults = []
    moments = 0
    for line in run.stdout.splitlines():
        try:
            record = json.loads(line)
        except ValueError:
            continue
        dump = record.get("values", {}).get("widgets") if isinstance(record, dict) else None
        if dump is None:
            continue
        name = names[moments] if moments < len(names) and names[moments] else "moment %d" % (
            moments + 1)
        moments += 1
        m = Moment(dump, record.get("frame", -1), name)
        m.check(args)
        faults += m.faults
    if run.returncode != 0:
        faults.append("the game exited with %d" % run.returncode)
    elif moments == 0:
        faults.append("the script dumped no widgets")
    for f in faults:
        print(f)
    print("%d moments checked, %d faults" % (moments, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
