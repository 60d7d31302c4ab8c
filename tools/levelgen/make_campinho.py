#!/usr/bin/env python3
"""Writes the Campinho run data: the 40 checkpoint containers, their goal templates, the keeper
and ragdoll templates and the shared GameController object.

Run from the repository root:  python3 tools/levelgen/make_campinho.py
The output is committed; rerun after changing the tables below.

Difficulty rises through the containers: the first holds single slow keepers of strength 2 only,
strength 3 joins at container 9 and the middle ring at container 9; from container 13 on (tier 3,
LATE_RINGS below and LATE_LANES in campinho_world.py) the rings gain keepers a few at a time, the
outer ring appears at container 21 and strength 4 at 21, and rings turn faster further down the
chain. Check the result with `kickchain check-levels --scene Campinho -j4` (see README).
"""
import glob
import json
import math
import os

import campinho_world
from campinho_world import mesh

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
RES = os.path.join(ROOT, "Resources")

CONTAINERS = 40
TIERS = 10  # each tier of goal templates serves four containers
RING_RADII = (1.8, 3.2, 4.6)  # inner, middle, outer
SHIRTS = {2: [0.20, 0.70, 0.30, 1], 3: [0.95, 0.55, 0.10, 1], 4: [0.85, 0.12, 0.12, 1]}
BUILD = {2: 0.9, 3: 1.0, 4: 1.15}


def write(path, data):
    full = os.path.join(RES, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


GLOVES = [0.98, 0.93, 0.3, 1]
HAIR = [0.22, 0.15, 0.1, 1]
EYES = [0.1, 0.1, 0.12, 1]


def ragdoll(strength, name=None, shirt=None, shorts=None, skin=None, width=1.0, shins=None,
            hands=None, hair=None):
    """A person that falls (a keeper by default, a walker with its own clothes): eight jointed
    bodies (torso, head, arms, thighs, shins) wearing the standing person's look (a keeper's
    shirt, gloves and face); it shakes the picture as it falls and clears itself away behind the
    ball. `shins` colours the lower legs (bare by default), `hands` the hands (a keeper's gloves
    or bare)."""
    s = BUILD[strength]
    keeper = shirt is None
    shirt = shirt or SHIRTS[strength]
    skin = skin or [0.93, 0.75, 0.6, 1]
    shorts = shorts or [0.1, 0.1, 0.15, 1]
    hands = hands or (GLOVES if keeper else skin)
    shins = shins or skin
    hair = hair or HAIR

    def body(id_, name, pos, collider, mass, look, joint=None, extra=()):
        comps = [{"type": "Rigidbody", "mass": mass, "angularDrag": 0.5}, collider, look]
        comps += list(extra)
        if joint:
            comps.append(joint)
        return {"id": id_, "name": name, "position": [p * s for p in pos], "components": comps}

    def capsule(h, r):
        return {"type": "CapsuleCollider", "radius": r * s, "height": h * s, "direction": 1}

    def joint(to, anchor, swing=50, twist=20):
        return {"type": "RagdollJoint", "connectedBody": {"ref": to},
                "anchor": [a * s for a in anchor], "swingLimitDegrees": swing,
                "twistLimitDegrees": twist}

    parts = [
        body("torso", "Torso", (0, 1.15, 0),
             {"type": "BoxCollider", "size": [0.44 * s * width, 0.6 * s, 0.26 * s]},
             3.0 * s, mesh("box", shirt, (0.44 * s * width, 0.6 * s, 0.26 * s))),
        body("head", "Head", (0, 1.62, 0), {"type": "SphereCollider", "radius": 0.13 * s}, 1.0,
             mesh("sphere", skin, (0.26 * s, 0.26 * s, 0.26 * s)), joint("torso", (0, -0.16, 0), 35, 30),
             extra=[mesh("sphere", hair, (0.27 * s, 0.15 * s, 0.27 * s), (0, 0.06 * s, -0.01 * s)),
                    mesh("sphere", EYES, (0.04 * s, 0.045 * s, 0.02 * s), (-0.05 * s, 0.01 * s, 0.12 * s),
                         castShadow=False),
                    mesh("sphere", EYES, (0.04 * s, 0.045 * s, 0.02 * s), (0.05 * s, 0.01 * s, 0.12 * s),
                         castShadow=False)]),
    ]
    for side, x in (("L", -1), ("R", 1)):
        parts.append(body("arm" + side, "Arm" + side, (0.31 * x * width, 1.12, 0), capsule(0.56, 0.07), 0.6,
                          mesh("capsule", shirt, (0.14 * s, 0.56 * s, 0.14 * s)),
                          joint("torso", (0, 0.26, 0), 80, 30),
                          extra=[mesh("sphere", hands, (0.16 * s, 0.17 * s, 0.13 * s), (0, -0.29 * s, 0))]))
        parts.append(body("thigh" + side, "Thigh" + side, (0.12 * x, 0.66, 0), capsule(0.46, 0.09), 1.2,
                          mesh("capsule", shorts, (0.18 * s, 0.46 * s, 0.18 * s)),
                          joint("torso", (0, 0.23, 0), 60, 15)))
        parts.append(body("shin" + side, "Shin" + side, (0.12 * x, 0.23, 0), capsule(0.46, 0.07), 0.8,
                          mesh("capsule", shins, (0.14 * s, 0.46 * s, 0.14 * s)),
                          joint("thigh" + side, (0, 0.23, 0), 70, 5)))
    return {"name": name or "Ragdoll%d" % strength,
            "components": [{"type": "ForcaRagdoll", "colider": {"ref": "torso"},
                            "x": 0, "y": 6.0 * s, "z": 10.0 * s},
                           {"type": "DestroyItSelf"},
                           {"type": "CameraShake", "amplitude": 0.06, "seconds": 0.3}],
            "children": parts}


def keeper(strength, looks="Visuals/Keeper%d", ragdolls="Ragdolls/Ragdoll%d"):
    """A keeper of one strength; it carries all three models and shows its own. `looks` and
    `ragdolls` name the models and the ragdolls of a strength (a scenario dresses its own)."""
    models = []
    for m in (2, 3, 4):
        # The models face -z; the keeper turns its forward (+z) to the ball. Each sways in its
        # idle through the idle animation component and its animator.
        models.append({"id": "m%d" % m, "name": "Model%d" % m, "active": False,
                       "rotation": [0, 180, 0],
                       "components": [{"type": "Animator", "controller": "Keeper"},
                                      {"type": "HumanAnimation", "tipo": 0,
                                       "animador": {"ref": "m%d" % m}}],
                       "children": [{"prefab": looks % m, "name": "Body"}]})
    return {"name": "Keeper%d" % strength, "tag": "Goleiro",
            "components": [
                {"type": "DetectaColisao",
                 "Ragdoll": [{"template": ragdolls % m} for m in (2, 3, 4)],
                 "powerLevelToDead": strength},
                {"type": "Goleiro", "humanos": [{"ref": "m%d" % m} for m in (2, 3, 4)]},
                {"type": "CapsuleCollider", "isTrigger": True, "center": [0, 0.85, 0],
                 "radius": 0.45, "height": 1.7, "direction": 1},
                {"type": "LookToPlayer"},
            ],
            "children": models}


def ring(id_, name, radius, strengths, phase, keepers_of="Keepers/Keeper%d"):
    keepers = []
    for i, st in enumerate(strengths):
        a = phase + 2 * math.pi * i / len(strengths)
        keepers.append({"prefab": keepers_of % st, "name": "Keeper",
                        "position": [round(radius * math.sin(a), 3), 0, round(radius * math.cos(a), 3)]})
    return {"id": id_, "name": name, "components": [{"type": "AnelGoleiro"}], "children": keepers}


# From tier 3 on, each ring grows a little every tier rather than all at once, so that the
# difficulty rises steadily (no wall): a fractional count puts the extra keeper on that share of
# the tier's five goals, and the outer ring stands on that share of them; the strongest keepers
# (strength 4: only max power knocks them down) are a count over the tier's keepers, spread
# evenly among them.
#        inner keepers, middle keepers, outer ring's share, outer keepers, keepers at strength 4
LATE_RINGS = {
    3: (1.4, 1.0, 0.0, 2, 0),
    4: (1.4, 1.2, 0.0, 2, 0),
    5: (1.6, 1.4, 0.4, 2, 2),
    6: (1.8, 1.6, 0.4, 2, 1),
    7: (2.0, 1.8, 0.4, 2, 2),
    8: (2.2, 2.0, 0.6, 3, 2),
    9: (2.4, 2.2, 0.8, 3, 6),
}


def share_rank(tier, slot, salt):
    """Where a goal stands among its tier's five for a fractional count: a value in (0, 1), each
    goal a different fifth, in an order that changes with the salt and the tier."""
    return ((slot * 2 + tier + salt) % 5 + 0.5) / 5


def roll_strength(tier, slot, i, salt):
    """Strength 2 or 3 of a keeper (strength 3 from container 8, about half of them)."""
    c = tier * CONTAINERS // TIERS  # first container of the tier
    return 3 if c >= 8 and (tier * 7 + slot * 3 + i * 5 + salt) % 10 >= 5 else 2


def late_tier(tier):
    """The rings of a late tier's five goals, its strongest keepers spread over them."""
    n_inner, n_middle, outer_share, n_outer, strongest = LATE_RINGS[tier]

    def count(value, slot, salt):
        whole = math.floor(value)
        return whole + (1 if share_rank(tier, slot, salt) < value - whole else 0)

    goals = []
    for slot in range(5):
        goals.append([(True, count(n_inner, slot, 0), 4 + tier * 1.2 + slot * 0.3),
                      (True, count(n_middle, slot, 1), -(3 + tier)),
                      (share_rank(tier, slot, 2) < outer_share, n_outer, 2 + tier * 0.8)])
    # Number the keepers that stand, ring by ring through the goals, and make every
    # (total / strongest)-th of them the strongest.
    standing = [(slot, r) for r in range(3) for slot in range(5) if goals[slot][r][0]]
    total = sum(goals[slot][r][1] for slot, r in standing)
    strong_at = {int((j + 0.5) * total / strongest) for j in range(strongest)}
    layouts, k = [[None] * 3 for _ in range(5)], 0
    for slot in range(5):
        for r in range(3):
            on, n, speed = goals[slot][r]
            strengths = [roll_strength(tier, slot, i, r) for i in range(n)]
            layouts[slot][r] = (on, strengths, speed)
    for slot, r in standing:
        strengths = layouts[slot][r][1]
        for i in range(len(strengths)):
            if k in strong_at:
                strengths[i] = 4
            k += 1
    return [tuple(goal) for goal in layouts]


def goal_layout(tier, slot):
    """Rings of a goal: (present, strengths, speed) for inner, middle and outer."""
    if tier in LATE_RINGS:
        return late_tier(tier)[slot]
    c = tier * CONTAINERS // TIERS  # first container of the tier

    def strengths(count, salt):
        return [roll_strength(tier, slot, i, salt) for i in range(count)]
    easy_start = tier == 0 and slot < 2
    inner = (not easy_start, strengths(1 + tier // 3, 0), 4 + tier * 1.2 + slot * 0.3)
    middle = (c >= 6 and slot % 2 == 0 or c >= 12, strengths(1 + tier // 3, 1), -(3 + tier))
    outer = (c >= 16 and slot != 1, strengths(2 + tier // 4, 2), 2 + tier * 0.8)
    return inner, middle, outer


def goal(tier, slot, first=False):
    """A goal template; `first` for a container's first goal (see container)."""
    inner, middle, outer = goal_layout(tier, slot)
    phase = (tier * 5 + slot) * 0.7
    return {
        "name": "Goal",
        "components": [
            {"type": "Goal", "gol": {"ref": "frame"},
             "goleirosInternos": {"ref": "ri"}, "goleirosMeio": {"ref": "rm"},
             "goleirosExternos": {"ref": "ro"},
             "interno": inner[0], "meio": middle[0], "externo": outer[0],
             "velInterno": inner[2], "velMeio": middle[2], "velExterno": outer[2],
             "particulaGol": {"template": campinho_world.CELEBRATION}},
            {"type": "UIGoal", "numero": {"ref": "number"}},
            # The ball rests on the goal's origin; the trigger fills the goal mouth around it.
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.6, 0], "size": [3, 1.2, 0.6]},
            # Passed by 12 units, the goal, its rings and its lanes can never matter again.
            {"type": "DestroyItSelf"},
        ],
        "children": [
            {"id": "frame", "name": "Frame",
             "components": [{"type": "GoalTweak", "velocidade": 0.02, "animatorGol": {"ref": "frame"}},
                            {"type": "Animator", "controller": "Goal"}],
             "children": [{"prefab": "Visuals/GoalFrame", "name": "Model"}]},
            {"id": "number", "name": "Number", "position": [0, 2.3, 0],
             "components": [{"type": "Text", "text": "", "fontSize": 40, "bold": True,
                             "outlineColor": [0.05, 0.08, 0.18, 0.9], "outlineWidth": 2.5,
                             "shadowColor": [0, 0, 0, 0.45], "shadowOffset": [2, -3]}]},
            ring("ri", "RingInner", RING_RADII[0], inner[1], phase),
            ring("rm", "RingMiddle", RING_RADII[1], middle[1], phase + 1.1),
            ring("ro", "RingOuter", RING_RADII[2], outer[1], phase + 2.3),
        ] + campinho_world.lane_children(tier, slot, first),
    }


def first_goal_name(tier, slot):
    """The template of a container's first goal. A run from the container's checkpoint starts
    with the ball resting on the low row of that goal's lanes (8.5 units before the goal, the
    ball 8): a walker there would end the run before the first kick, so such a goal is used
    without its low row."""
    if campinho_world.lane_rows(tier, slot)[2] is None:
        return "Goals/Campinho/T%d_G%d" % (tier, slot)
    return "Goals/Campinho/T%d_G%d_First" % (tier, slot)


def container(c):
    tier = c * TIERS // CONTAINERS
    order = [(slot + c) % 5 for slot in range(5)]
    goals = [first_goal_name(tier, order[0])] + \
        ["Goals/Campinho/T%d_G%d" % (tier, order[s]) for s in range(1, 5)]
    return {"name": "Container%d" % (c + 1),
            "components": [{"type": "FiveGoal", "Goals": [{"template": g} for g in goals]},
                           missions(c)]}


# Missions. The missions on container c are handed over at its checkpoint and checked at the
# next one, so they are fitted to the stretch that follows: the five goals after checkpoint c,
# whose first two come from slots 0 and 1 of container c and the rest from container c + 1.
BALL_SPEED = 9.0  # units per second at power 1: three sub-steps of velocidade 3
GOAL_GAP = 10.2  # units between two goals of the chain
REACTION = 0.35  # seconds a good player takes between an arrival and the next press


def stretch_goals(c):
    goals = []
    for s in range(5):
        m = c if s < 2 else c + 1
        tier = m * TIERS // CONTAINERS
        goals.append(goal_layout(tier, (s + m) % 5))
    return goals


def good_player_seconds(goals):
    """Each goal kicked at the level of its strongest keeper, held no longer than needed."""
    total = 0.0
    for rings in goals:
        level = max([max(st) for on, st, _ in rings if on] or [1])
        hold = level - 0.1 if level > 1 else 0.15
        total += hold + GOAL_GAP / (BALL_SPEED * level) + REACTION
    return total


def missions(c, goals=None):
    """The container's missions: a time limit a good player beats with a margin and a slow one
    (a full level-3 hold on every goal) misses, a knock-down count of about one keeper in three
    that the stretch's rings put on the ball's line, and a no-charge stretch only where level-1
    kicks can slip between single slow keepers. Coins grow down the chain; now and then a
    power-up, and twice an extra life."""
    off = {"type": "Missoes"}
    if c >= CONTAINERS - 1:
        return off  # the last checkpoint ends the scenario
    goals = stretch_goals(c) if goals is None else goals
    crossings = sum(1 for rings in goals for on, _, _ in rings if on)
    single_slow = all(sum(len(st) for on, st, _ in rings if on) <= 1 and
                      all(max(st) == 2 and abs(v) <= 7 for on, st, v in rings if on)
                      for rings in goals)
    coins = 20 + 5 * (c // 4)
    m = dict(off)
    limit = 5 * math.ceil(good_player_seconds(goals) * 1.3 / 5)
    m.update({"missaoDeTempo": True, "tempoAteOProximo": limit, "moedasDeRecompensa": coins,
              "recompensaQuickPower": c % 5 == 2, "recompensaVidaExtra": c in (12, 28)})
    if c % 2 == 1 and crossings >= 3:
        m.update({"missaoDerrubar": True, "quantidadeParaDerrubar": max(1, min(8, crossings // 3)),
                  "moedasDeRecompensa1": coins + 10, "recompensaMaxPower1": c % 7 == 3})
    if single_slow and c % 2 == 0:
        m.update({"missaoSemPowerCharge": True, "moedasDeRecompensa2": coins + 20,
                  "recompensaTriplePower2": c % 4 == 0})
    return {k: v for k, v in m.items() if v is not False}


SOUNDS = [  # name, volume, pitch, loop
    ("Button", 0.8, 1, False), ("Kick1", 1.0, 1, False), ("Kick2", 1.0, 1, False),
    ("Moan1", 0.9, 1, False), ("Moan2", 0.9, 1, False), ("GameOver1", 0.9, 1, False),
    ("GameOver2", 0.9, 1, False), ("CelebrateHigh", 0.8, 1, False),
    ("CelebrateLow", 0.8, 1, False), ("Apito", 0.9, 1, False), ("Clap", 0.8, 1, False),
    ("Charge", 0.55, 1, True), ("Goal", 0.8, 1, False), ("Thud", 0.9, 1, False),
    ("Negado", 0.9, 1, False),
]
MUSICS = [  # the scenario tracks do not loop: the next one starts after a random pause
    ("MusicaMenu", 0.7, True), ("AmbienceCampinho", 0.6, True), ("AmbiencePraia", 0.6, True),
    ("AmbienceSuburbio", 0.6, True), ("AmbienceCidade", 0.6, True),
    ("MusicaCampinho", 0.6, False), ("MusicaCampinho2", 0.6, False), ("MusicaPraia", 0.6, False),
    ("MusicaPraia2", 0.6, False), ("MusicaSuburbio", 0.6, False), ("MusicaSuburbio2", 0.6, False),
    ("MusicaCidade", 0.6, False), ("MusicaCidade2", 0.6, False),
]


def game_controller():
    return {"name": "GameController", "tag": "GameController",
            "components": [{
                "type": "AudioManager",
                "sounds": [{"name": n, "clip": {"asset": "Audio/Sounds/%s.ogg" % n}, "volume": v,
                            "pitch": p, "loop": l} for n, v, p, l in SOUNDS],
                "musics": [{"name": n, "clip": {"asset": "Audio/Music/%s.ogg" % n}, "volume": v,
                            "pitch": 1, "loop": l} for n, v, l in MUSICS],
                "musicMixer": {"asset": "Audio/Mixers/Music.json"},
                "soundMixer": {"asset": "Audio/Mixers/Sound.json"},
                "OutputMixer": "Master"},
                # The ad pacing and the menu's return flags live on it too.
                {"type": "AdsManager"},
                {"type": "GameChecks"}]}


def main():
    # A tier's goal needs its first-goal variant only while its low row is on: none is kept over.
    for old in glob.glob(os.path.join(RES, "Goals", "Campinho", "*_First.json")):
        os.remove(old)
    for st in (2, 3, 4):
        write("Ragdolls/Ragdoll%d" % st, ragdoll(st))
        write("Keepers/Keeper%d" % st, keeper(st))
    for tier in range(TIERS):
        for slot in range(5):
            write("Goals/Campinho/T%d_G%d" % (tier, slot), goal(tier, slot))
            if first_goal_name(tier, slot).endswith("_First"):
                write(first_goal_name(tier, slot), goal(tier, slot, first=True))
    for c in range(CONTAINERS):
        write("Campinho/%d" % (c + 1), container(c))
    campinho_world.write_all(write, ragdoll, CONTAINERS, 10)
    write("GameController", game_controller())
    mixers = os.path.join(ROOT, "Audio", "Mixers")
    os.makedirs(mixers, exist_ok=True)
    for name, data in (("Main", {"name": "Main"}),
                       ("Music", {"name": "Music", "output": "Main:Master"}),
                       ("Sound", {"name": "Sound", "output": "Main:Master"})):
        with open(os.path.join(mixers, name + ".json"), "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
