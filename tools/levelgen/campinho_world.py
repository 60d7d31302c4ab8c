"""Campinho's obstacle lanes and streamed scenery, written by make_campinho.py.

Lanes: walkers (strength 2) cross the early goals' approaches, heavy walkers (3) join at
container 5, cars (4) at container 17 and trains (4, long) at container 33; rows, speeds and kinds
rise by tier. Every walker crosses the whole path of the ball and then starts again from the
same end, so a player who watches a lane for one crossing can time the kick through it.

Scenery: blocks of 25 units along z, cycling stands, trees, clubhouse and floodlights. A block's
parts stand from 5 units before its position to 20 after it and sit at least 16 units to the
side: such a part is outside the camera's view by the time the ball is 12 units past the block,
when the block clears itself away.
"""
import math


def mesh(kind, color, size, offset=(0, 0, 0), rotation=(0, 0, 0), castShadow=True):
    part = {"type": "MeshRenderer", "mesh": kind, "color": color, "size": list(size),
            "offset": list(offset), "rotation": list(rotation)}
    if not castShadow:
        part["castShadow"] = False
    return part

# Lane ends, measured from the lane's centre: each kind clears the ball's path (x within 1.5 of
# the chain's middle) with its whole body before it jumps back.
LANE_HALF_WIDTH = {"pedestre": 7.0, "forte": 7.0, "carro": 9.0, "trem": 12.0}
SPAWNERS = {"pedestre": "Lanes/PedestreNormal", "forte": "Lanes/PedestreRobusto",
            "carro": "Lanes/Carro", "trem": "Lanes/Trem"}
WALKERS = {"pedestre": "Walkers/Pedestre", "forte": "Walkers/PedestreRobusto",
           "carro": "Walkers/Carro", "trem": "Walkers/Trem"}
STRENGTH = {"pedestre": 2, "forte": 3, "carro": 4, "trem": 4}
ROW_FIELDS = (("FilaCima", "velocidade", ""), ("FilaCentro", "velocidade1", "1"),
              ("FilaBaixa", "velocidade2", "2"))
KIND_FLAGS = (("pedestre", "pedestreNormal"), ("forte", "pedestreRobusto"), ("carro", "carro"),
              ("trem", "trem"))

BLOCK_SPACING = 25
# A goal's celebration burst, cleared away with the goal it was set off in.
CELEBRATION = "Effects/GoalCelebration"
CHECKPOINT_BURST = "Effects/CheckpointBurst"
BLOCKS = ("Stands", "Trees", "Clubhouse", "Floodlights")
# The coins a goal pays, floating up out of the goal mouth.
GOAL_POINTS = {"name": "Points", "position": [0, 1.6, 0],
               "components": [{"type": "Text", "text": "+10", "fontSize": 46, "bold": True,
                               "color": [1, 0.86, 0.2, 1], "outlineColor": [0.25, 0.12, 0, 0.95],
                               "outlineWidth": 3, "sizeDelta": [160, 60]},
                              {"type": "FloatingText", "riseSpeed": 1.4, "lifetime": 1.1,
                               "fadeShare": 0.45, "growth": 0.3}]}

SKIN = [0.93, 0.75, 0.6, 1]
SKIN_DARK = [0.55, 0.38, 0.26, 1]
DARK = [0.1, 0.1, 0.12, 1]


# ---------------------------------------------------------------------------------------------
# People: the models face +z, the way a walker walks.

def person(shirt, trousers, skin, build=1.0, width=1.0):
    """The parts of a standing person, feet at y 0, facing +z."""
    b, w = build, build * width
    return [
        mesh("box", DARK, (0.13 * w, 0.08, 0.24 * b), (-0.09 * w, 0.04, 0.04)),
        mesh("box", DARK, (0.13 * w, 0.08, 0.24 * b), (0.09 * w, 0.04, 0.04)),
        mesh("capsule", trousers, (0.15 * w, 0.78 * b, 0.15 * w), (-0.09 * w, 0.42 * b, 0)),
        mesh("capsule", trousers, (0.15 * w, 0.78 * b, 0.15 * w), (0.09 * w, 0.42 * b, 0)),
        mesh("box", shirt, (0.4 * w, 0.58 * b, 0.22 * w), (0, 1.08 * b, 0)),
        mesh("capsule", shirt, (0.11 * w, 0.56 * b, 0.11 * w), (-0.27 * w, 1.06 * b, 0),
             (0, 0, -8)),
        mesh("capsule", shirt, (0.11 * w, 0.56 * b, 0.11 * w), (0.27 * w, 1.06 * b, 0),
             (0, 0, 8)),
        mesh("sphere", skin, (0.1, 0.1, 0.1), (-0.3 * w, 0.78 * b, 0)),
        mesh("sphere", skin, (0.1, 0.1, 0.1), (0.3 * w, 0.78 * b, 0)),
        mesh("sphere", skin, (0.24, 0.26, 0.24), (0, 1.52 * b, 0)),
        mesh("sphere", [0.2, 0.14, 0.1, 1], (0.25, 0.14, 0.25), (0, 1.6 * b, -0.01)),
        mesh("sphere", DARK, (0.035, 0.04, 0.02), (-0.045, 1.53 * b, 0.115), castShadow=False),
        mesh("sphere", DARK, (0.035, 0.04, 0.02), (0.045, 1.53 * b, 0.115), castShadow=False),
    ]


def figure(body, leg, arm, build=1.0, width=1.0):
    """A person in parts that the walk animation swings, feet at y 0, facing +z: a body (parts
    that stay put) and four limbs, each an object turning about its hip or shoulder. `leg(x)` and
    `arm(x)` give a limb's parts for the side x (-1 left, 1 right) in the person's space."""
    b, w = build, build * width
    hip, shoulder = 0.8 * b, 1.33 * b

    def limb(name, pivot, parts):
        # Parts are given in the person's space; the limb object stands at the joint.
        for p in parts:
            p["offset"] = [round(o - q, 4) for o, q in zip(p["offset"], pivot)]
        return {"name": name, "position": [round(v, 4) for v in pivot], "components": parts}

    children = [{"name": "Body", "components": body}]
    for side, x in (("L", -1), ("R", 1)):
        children.append(limb("Leg" + side, (0.09 * w * x, hip, 0), leg(x)))
        children.append(limb("Arm" + side, (0.27 * w * x, shoulder, 0), arm(x)))
    return children


def face(skin, hair, b, hair_size=(0.25, 0.14, 0.25)):
    """Head, hair and eyes of a person facing +z."""
    return [
        mesh("sphere", skin, (0.24, 0.26, 0.24), (0, 1.52 * b, 0)),
        mesh("sphere", hair, hair_size, (0, 1.6 * b, -0.01)),
        mesh("sphere", DARK, (0.035, 0.04, 0.02), (-0.045, 1.53 * b, 0.115), castShadow=False),
        mesh("sphere", DARK, (0.035, 0.04, 0.02), (0.045, 1.53 * b, 0.115), castShadow=False),
    ]


def walking_person(shirt, trousers, skin, build=1.0, width=1.0, shoes=DARK, cap=None, bag=None):
    """A person in street clothes whose limbs swing as it walks (see figure): shirt, trousers and
    shoes, a cap when `cap` is given and a bag over the shoulder when `bag` is."""
    b, w = build, build * width
    body = [mesh("box", shirt, (0.4 * w, 0.58 * b, 0.22 * w), (0, 1.08 * b, 0))] + \
        face(skin, [0.2, 0.14, 0.1, 1], b)
    if cap:
        body += [mesh("sphere", cap, (0.27, 0.14, 0.27), (0, 1.62 * b, -0.01)),
                 mesh("box", cap, (0.2, 0.03, 0.14), (0, 1.6 * b, 0.15))]
    if bag:
        body += [mesh("box", bag, (0.08 * w, 0.34 * b, 0.36), (0.25 * w, 0.92 * b, 0)),
                 mesh("box", bag, (0.44 * w, 0.05, 0.24 * w), (0, 1.2 * b, 0), (0, 0, 35),
                      castShadow=False)]
    return figure(body, lambda x: [
        mesh("box", shoes, (0.13 * w, 0.08, 0.24 * b), (0.09 * w * x, 0.04, 0.04)),
        mesh("capsule", trousers, (0.15 * w, 0.78 * b, 0.15 * w), (0.09 * w * x, 0.42 * b, 0)),
    ], lambda x: [
        mesh("capsule", shirt, (0.11 * w, 0.56 * b, 0.11 * w), (0.27 * w * x, 1.06 * b, 0),
             (0, 0, 8 * x)),
        mesh("sphere", skin, (0.1, 0.1, 0.1), (0.3 * w * x, 0.78 * b, 0)),
    ], build, width)


WALKER_LOOKS = {
    "pedestre": dict(shirt=[0.25, 0.55, 0.9, 1], trousers=[0.25, 0.25, 0.35, 1], skin=SKIN,
                     build=1.0, width=1.0),
    "forte": dict(shirt=[0.6, 0.2, 0.55, 1], trousers=[0.3, 0.22, 0.15, 1], skin=SKIN_DARK,
                  build=1.1, width=1.35),
}


def car_parts(body):
    """A small car, 1.7 wide and 3.6 long, facing +z."""
    glass = [0.55, 0.72, 0.85, 1]
    parts = [
        mesh("box", body, (1.7, 0.6, 3.6), (0, 0.55, 0)),
        mesh("box", body, (1.5, 0.5, 1.9), (0, 1.1, -0.2)),
        mesh("box", glass, (1.52, 0.36, 1.6), (0, 1.12, -0.2), castShadow=False),
        mesh("box", [1, 0.95, 0.7, 1], (0.3, 0.14, 0.04), (-0.6, 0.62, 1.8), castShadow=False),
        mesh("box", [1, 0.95, 0.7, 1], (0.3, 0.14, 0.04), (0.6, 0.62, 1.8), castShadow=False),
        mesh("box", [0.8, 0.1, 0.1, 1], (0.3, 0.12, 0.04), (-0.6, 0.62, -1.8), castShadow=False),
        mesh("box", [0.8, 0.1, 0.1, 1], (0.3, 0.12, 0.04), (0.6, 0.62, -1.8), castShadow=False),
    ]
    for x in (-0.8, 0.8):
        for z in (-1.15, 1.15):
            parts.append(mesh("cylinder", DARK, (0.6, 0.22, 0.6), (x, 0.3, z), (0, 0, 90)))
    return parts


def train_parts():
    """A two-car suburban train, 2.4 wide and 9 long, facing +z."""
    body, stripe, glass = [0.85, 0.82, 0.75, 1], [0.85, 0.2, 0.15, 1], [0.4, 0.55, 0.7, 1]
    parts = []
    for z in (-2.3, 2.3):
        parts += [
            mesh("box", body, (2.4, 2.3, 4.4), (0, 1.55, z)),
            mesh("box", stripe, (2.42, 0.3, 4.42), (0, 0.95, z), castShadow=False),
            mesh("box", glass, (2.44, 0.6, 3.6), (0, 1.85, z), castShadow=False),
            mesh("box", [0.3, 0.3, 0.32, 1], (2.0, 0.4, 4.0), (0, 0.2, z)),
        ]
    parts += [
        mesh("box", [0.3, 0.3, 0.32, 1], (1.6, 2.0, 0.3), (0, 1.4, 0)),
        mesh("box", glass, (1.8, 0.8, 0.04), (0, 2.0, 4.5), castShadow=False),
        mesh("box", [1, 0.95, 0.7, 1], (0.3, 0.2, 0.04), (-0.8, 0.9, 4.5), castShadow=False),
        mesh("box", [1, 0.95, 0.7, 1], (0.3, 0.2, 0.04), (0.8, 0.9, 4.5), castShadow=False),
    ]
    return parts


CAR_COLOURS = [0.95, 0.75, 0.15, 1]


# ---------------------------------------------------------------------------------------------
# Knocked-down walkers: people fall as jointed ragdolls, cars and trains break into rigid pieces.

def wreck(name, pieces, push):
    """Rigid pieces that tumble apart; each piece gets its own push (x, y, z per unit of mass)."""
    children, comps = [], []
    for i, (pos, size, mass, looks) in enumerate(pieces):
        id_ = "p%d" % i
        children.append({"id": id_, "name": "Piece%d" % i, "position": list(pos),
                         "components": [{"type": "Rigidbody", "mass": mass, "angularDrag": 0.3},
                                        {"type": "BoxCollider", "size": list(size)}] + looks})
        px, py, pz = push[i % len(push)]
        comps.append({"type": "ForcaRagdoll", "colider": {"ref": id_},
                      "x": px * mass, "y": py * mass, "z": pz * mass})
    comps.append({"type": "DestroyItSelf"})
    return {"name": name, "components": comps, "children": children}


def car_wreck():
    body = CAR_COLOURS
    return wreck("CarroWreck", [
        ((0, 0.55, 0), (1.7, 0.6, 3.6), 6.0,
         [mesh("box", body, (1.7, 0.6, 3.6)),
          mesh("box", [0.3, 0.3, 0.3, 1], (1.5, 0.1, 3.4), (0, -0.33, 0))]),
        ((0, 1.2, -0.2), (1.5, 0.5, 1.9), 2.0,
         [mesh("box", body, (1.5, 0.5, 1.9)),
          mesh("box", [0.55, 0.72, 0.85, 1], (1.52, 0.36, 1.6), castShadow=False)]),
        ((-0.8, 0.3, 1.15), (0.22, 0.6, 0.6), 0.5,
         [mesh("cylinder", DARK, (0.6, 0.22, 0.6), rotation=(0, 0, 90))]),
        ((0.8, 0.3, -1.15), (0.22, 0.6, 0.6), 0.5,
         [mesh("cylinder", DARK, (0.6, 0.22, 0.6), rotation=(0, 0, 90))]),
    ], [(0, 1.6, 2.2), (0.8, 3.5, 2.8), (-2.5, 2.5, 2.0), (2.5, 2.5, 2.0)])


def train_wreck():
    body, stripe = [0.85, 0.82, 0.75, 1], [0.85, 0.2, 0.15, 1]
    pieces = []
    for z in (-2.3, 2.3):
        pieces.append(((0, 1.35, z), (2.4, 2.7, 4.4), 20.0,
                       [mesh("box", body, (2.4, 2.3, 4.4), (0, 0.2, 0)),
                        mesh("box", stripe, (2.42, 0.3, 4.42), (0, -0.4, 0), castShadow=False),
                        mesh("box", [0.3, 0.3, 0.32, 1], (2.0, 0.4, 4.0), (0, -1.15, 0))]))
    pieces.append(((0, 3.0, 0), (1.6, 0.3, 1.2), 1.0,
                   [mesh("box", [0.3, 0.3, 0.32, 1], (1.6, 0.3, 1.2))]))
    return wreck("TremWreck", pieces, [(-1.0, 1.2, 1.6), (1.0, 1.8, 1.6), (0, 5.0, 3.0)])


# ---------------------------------------------------------------------------------------------
# Walker templates and their lane spawners.

def walker(kind, ragdoll_of):
    """A lane walker: tagged "Pedestre", knocked down at its strength into its ragdoll or wreck."""
    strength = STRENGTH[kind]
    limbs = None
    if kind in WALKER_LOOKS:
        model = None
        limbs = walking_person(**WALKER_LOOKS[kind])
        radius = 0.35 * WALKER_LOOKS[kind]["width"]
        trigger = {"type": "CapsuleCollider", "isTrigger": True, "center": [0, 0.85, 0],
                   "radius": radius, "height": 1.7, "direction": 1}
        ragdoll = "Ragdolls/" + ragdoll_of
    elif kind == "carro":
        model = car_parts(CAR_COLOURS)
        trigger = {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.7, 0],
                   "size": [1.7, 1.4, 3.6]}
        ragdoll = "Ragdolls/CarroWreck"
    else:
        model = train_parts()
        trigger = {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.4, 0],
                   "size": [2.4, 2.8, 9.0]}
        ragdoll = "Ragdolls/TremWreck"
    # The knock-down picks the ragdoll at index strength - 2: one entry for each possible strength.
    return {"name": WALKERS[kind].split("/")[1], "tag": "Pedestre",
            "components": [
                {"type": "DetectaColisao", "Ragdoll": [{"template": ragdoll}] * 3,
                 "powerLevelToDead": strength},
                {"type": "Transeunte"},
                {"type": "DestroyItSelf"},
                trigger,
            ],
            "children": [walker_model(model, limbs)]}


def walker_model(parts, limbs):
    """A car or train is one rigid model; a person walks: its animator swings the limbs through
    the idle animation component's walking variant."""
    if parts is not None:
        return {"name": "Model", "components": parts}
    return {"id": "model", "name": "Model",
            "components": [{"type": "Animator", "controller": "Walker"},
                           {"type": "HumanAnimation", "tipo": 1, "animador": {"ref": "model"}}],
            "children": limbs}


def spawner(kind):
    """A lane spawner: the lane's two ends and the walker templates, one kind flag on."""
    half = LANE_HALF_WIDTH[kind]
    flags = {"pedestre": "tipoPedestre", "forte": "tipoForte", "carro": "tipoCarro",
             "trem": "tipoTrem"}
    comps = [{"type": "GeraPedestre",
              "pedestre": {"template": WALKERS["pedestre"]},
              "forte": {"template": WALKERS["forte"]},
              "carro": {"template": WALKERS["carro"]},
              "trem": {"template": WALKERS["trem"]},
              flags[kind]: True,
              "esquerda": {"ref": "left"}, "direita": {"ref": "right"}},
             # The lane's marker, seen only in the editor's eye: the spawner hides it in play.
             mesh("box", [1, 0.9, 0.2, 0.5], (2 * half, 0.02, 0.3), castShadow=False)]
    return {"name": "Lane" + kind.capitalize(), "components": comps,
            "children": [{"id": "left", "name": "Esquerda", "position": [-half, 0, 0]},
                         {"id": "right", "name": "Direita", "position": [half, 0, 0]}]}


# From tier 3 on, the lanes grow a little every tier: the rows a goal has (a fractional count
# puts the extra row on that share of the tier's goals), and how many of the tier's five goals
# carry a car or a train (strength 4: a player times the kick past them) in their centre row,
# the row every goal keeps; the other rows alternate walkers and heavy walkers.
#        rows, cars, trains
LATE_LANES = {
    3: (1.4, 0, 0),
    4: (1.4, 1, 0),
    5: (1.8, 1, 0),
    6: (1.8, 2, 0),
    7: (1.8, 2, 0),
    8: (2.2, 2, 1),
    9: (2.4, 3, 1),
}


def late_lane_kinds(tier, slot, count):
    _, cars, trains = LATE_LANES[tier]
    vehicles = cars + trains
    # The goals with a vehicle, spread over the tier's five; the trains come first.
    at = [(tier * 2 + j * 5 // vehicles) % 5 for j in range(vehicles)] if vehicles else []
    kinds = []
    for n in range(count):
        if n == 0 and slot in at:
            kinds.append("trem" if at.index(slot) < trains else "carro")
        else:
            kinds.append(("pedestre", "forte")[(tier + slot + n) % 2])
    return kinds


def lane_rows(tier, slot):
    """The rows of one goal template: up to three (kind, signed speed) or None, top first."""
    if tier == 0 and slot < 2:
        return [None, None, None]
    late = LATE_LANES.get(tier)
    if late:
        whole = math.floor(late[0])
        count = whole + (1 if ((slot * 2 + tier + 3) % 5 + 0.5) / 5 < late[0] - whole else 0)
        late_kinds = late_lane_kinds(tier, slot, count)
    else:
        # Rows on: one at first, two on some goals from tier 1.
        count = 2 if tier == 1 and slot == 4 or tier == 2 and slot >= 3 else 1
    kinds = ["pedestre"]
    if tier >= 1:
        kinds.append("forte")
    rows = [None, None, None]
    # The centre row first, then the low and the top ones.
    for n, row in enumerate((1, 2, 0)[:count]):
        kind = late_kinds[n] if late else kinds[(tier * 3 + slot * 2 + n) % len(kinds)]
        speed = round(0.8 + tier * 0.16 + slot * 0.04 + n * 0.1, 2)
        if kind in ("carro", "trem"):
            speed = round(speed * 1.3, 2)
        sign = 1 if (slot + row + tier) % 2 == 0 else -1
        rows[row] = (kind, sign * speed)
    return rows


def lane_children(tier, slot, first=False):
    """The goal's row origin with its InstanciaObstaculo, as a list of children (empty for a goal
    without lanes); `first` leaves out the low row, which crosses the ball's starting point."""
    rows = lane_rows(tier, slot)
    if first:
        rows[2] = None
    if not any(rows):
        return []
    comp = {"type": "InstanciaObstaculo"}
    for (on, speed, suffix), row in zip(ROW_FIELDS, rows):
        comp[on] = row is not None
        comp[speed] = row[1] if row else 0
        for kind, flag in KIND_FLAGS:
            comp[flag + suffix] = bool(row) and row[0] == kind
    comp.update({"pedestreNormalObj": {"template": SPAWNERS["pedestre"]},
                 "PedestreRobustoObj": {"template": SPAWNERS["forte"]},
                 "carroObj": {"template": SPAWNERS["carro"]},
                 "tremObj": {"template": SPAWNERS["trem"]}})
    return [{"name": "Lanes", "components": [comp]}]


# ---------------------------------------------------------------------------------------------
# Scenery blocks. Parts are laid out for the left side (x < 0) and mirrored for the right.

WOOD = [0.52, 0.36, 0.22, 1]
CONCRETE = [0.72, 0.72, 0.7, 1]
SEATS = ([0.15, 0.45, 0.8, 1], [0.95, 0.85, 0.2, 1], [0.9, 0.9, 0.9, 1])
CROWD = ([0.85, 0.2, 0.2, 1], [0.2, 0.6, 0.3, 1], [0.95, 0.8, 0.2, 1], [0.2, 0.35, 0.8, 1],
         [0.95, 0.95, 0.95, 1], [0.6, 0.3, 0.6, 1])


def mirror(parts):
    out = []
    for p in parts:
        q = dict(p)
        q["offset"] = [-p["offset"][0], p["offset"][1], p["offset"][2]]
        q["rotation"] = [p["rotation"][0], -p["rotation"][1], -p["rotation"][2]]
        out.append(q)
    return out


def fence(x, z0, z1):
    parts = [mesh("box", WOOD, (0.08, 0.08, z1 - z0), (x, h, (z0 + z1) / 2), castShadow=False)
             for h in (0.45, 0.85)]
    z = z0
    while z <= z1 + 1e-6:
        parts.append(mesh("box", WOOD, (0.14, 1.1, 0.14), (x, 0.55, z)))
        z += 5
    return parts


def tree(x, z, kind, scale=1.0):
    s = scale
    if kind == 0:
        return [mesh("cylinder", [0.45, 0.3, 0.18, 1], (0.3 * s, 1.2 * s, 0.3 * s), (x, 0.6 * s, z)),
                mesh("cone", [0.17, 0.42, 0.2, 1], (2.2 * s, 2.4 * s, 2.2 * s), (x, 2.2 * s, z)),
                mesh("cone", [0.2, 0.47, 0.22, 1], (1.6 * s, 1.8 * s, 1.6 * s), (x, 3.3 * s, z))]
    return [mesh("cylinder", [0.45, 0.3, 0.18, 1], (0.35 * s, 1.6 * s, 0.35 * s), (x, 0.8 * s, z)),
            mesh("sphere", [0.24, 0.5, 0.2, 1], (2.6 * s, 2.3 * s, 2.6 * s), (x, 2.6 * s, z))]


def stands(x, z0, z1):
    """Three rows of seats stepping up and away from the pitch, a roof and a few supporters."""
    length, mid = z1 - z0, (z0 + z1) / 2
    parts = []
    for i in range(3):
        parts.append(mesh("box", CONCRETE, (1.4, 0.6 + 0.6 * i, length), (x - 1.4 * i, 0.3 + 0.3 * i, mid)))
        parts.append(mesh("box", SEATS[i], (1.0, 0.12, length - 0.4),
                          (x - 1.4 * i + 0.1, 0.66 + 0.6 * i, mid), castShadow=False))
    for z in (z0 + 0.3, z1 - 0.3):
        parts.append(mesh("box", [0.35, 0.35, 0.38, 1], (0.15, 3.6, 0.15), (x - 3.4, 1.8, z)))
    parts.append(mesh("box", [0.85, 0.25, 0.2, 1], (4.6, 0.15, length + 0.6), (x - 1.5, 3.65, mid),
                      (0, 0, -8)))
    for i in range(10):
        row = i % 3
        z = z0 + 1.2 + (length - 2.4) * ((i * 7) % 10) / 9.0
        colour = CROWD[i % len(CROWD)]
        parts.append(mesh("box", colour, (0.34, 0.45, 0.24), (x - 1.4 * row + 0.2, 0.95 + 0.6 * row, z)))
        parts.append(mesh("sphere", SKIN if i % 2 else SKIN_DARK, (0.22, 0.24, 0.22),
                          (x - 1.4 * row + 0.2, 1.32 + 0.6 * row, z), castShadow=False))
    return parts


def clubhouse(x, z):
    """A small clubhouse: walls, a pitched roof, a door and windows on the pitch side, a flag."""
    return [
        mesh("box", [0.95, 0.9, 0.78, 1], (6, 3, 9), (x, 1.5, z)),
        mesh("box", [0.72, 0.3, 0.2, 1], (4.6, 4.6, 9.6), (x, 3.0, z), (0, 0, 45)),
        mesh("box", [0.4, 0.26, 0.16, 1], (0.06, 2.0, 1.1), (x + 3.02, 1.0, z), castShadow=False),
        mesh("box", [0.55, 0.75, 0.9, 1], (0.06, 0.9, 1.4), (x + 3.02, 1.8, z - 2.8), castShadow=False),
        mesh("box", [0.55, 0.75, 0.9, 1], (0.06, 0.9, 1.4), (x + 3.02, 1.8, z + 2.8), castShadow=False),
        mesh("box", [0.2, 0.45, 0.25, 1], (0.08, 0.5, 3.6), (x + 3.04, 3.2, z), castShadow=False),
        mesh("cylinder", [0.85, 0.85, 0.85, 1], (0.1, 7, 0.1), (x + 4.0, 3.5, z + 4.5)),
        mesh("box", [0.15, 0.55, 0.25, 1], (0.04, 0.8, 1.3), (x + 4.0, 6.5, z + 5.2), castShadow=False),
        mesh("box", [0.95, 0.85, 0.2, 1], (0.05, 0.3, 0.5), (x + 4.0, 6.5, z + 5.2), castShadow=False),
    ]


def floodlight(x, z):
    """A lattice-grey mast with a bank of lamps turned towards the pitch."""
    grey = [0.55, 0.56, 0.6, 1]
    parts = [mesh("cylinder", grey, (0.35, 12, 0.35), (x, 6, z)),
             mesh("box", grey, (0.3, 1.6, 2.4), (x + 0.3, 12.4, z), (0, 0, -20))]
    for dy in (-0.45, 0.0, 0.45):
        for dz in (-0.75, 0.0, 0.75):
            parts.append(mesh("box", [1, 0.97, 0.8, 1], (0.06, 0.36, 0.6),
                              (x + 0.6, 12.4 + dy, z + dz), (0, 0, -20), castShadow=False))
    return parts


def bench(x, z):
    return [mesh("box", WOOD, (0.5, 0.08, 2.4), (x, 0.5, z)),
            mesh("box", WOOD, (0.08, 0.5, 2.4), (x - 0.25, 0.8, z)),
            mesh("box", [0.3, 0.3, 0.32, 1], (0.5, 0.5, 0.1), (x, 0.25, z - 1.0)),
            mesh("box", [0.3, 0.3, 0.32, 1], (0.5, 0.5, 0.1), (x, 0.25, z + 1.0))]


def scenery_block(name):
    """One block's parts in the block's own frame, z from -5 to 20."""
    z0, z1 = -5, 20
    if name == "Stands":
        left = stands(-20, z0 + 1, z1 - 1) + tree(-30, 7, 1)
        right = fence(-21, z0, z1) + tree(-27, 2, 0) + tree(-29, 14, 1, 1.2)
    elif name == "Trees":
        left = fence(-21, z0, z1) + tree(-25, -1, 0) + tree(-28, 6, 1) + tree(-24, 12, 0, 1.3) + \
            tree(-31, 16, 0)
        right = fence(-21, z0, z1) + tree(-26, 3, 1, 1.1) + tree(-24, 10, 0) + tree(-30, 17, 1) + \
            bench(-19.5, 6)
    elif name == "Clubhouse":
        left = fence(-21, z0, z1) + clubhouse(-27, 7)
        right = fence(-21, z0, z1) + floodlight(-22.5, 7) + tree(-28, 14, 0)
    else:
        left = fence(-21, z0, z1) + floodlight(-22.5, 7) + bench(-19.5, 14)
        right = stands(-20, z0 + 1, z1 - 1) + floodlight(-25, 7)
    return {"name": "Scenery" + name,
            "components": left + mirror(right) + [{"type": "DestroyItSelf"}]}


def pitch(length):
    """The ground of the whole chain: the pitch, the dirt tracks and the grass around them, with
    far hills on both sides. Static: it costs nothing per frame."""
    z0 = -80
    mid = z0 + length / 2
    parts = [
        mesh("box", [0.3, 0.57, 0.22, 1], (30, 0.2, length), (0, -0.1, mid), castShadow=False),
        mesh("box", [0.58, 0.44, 0.29, 1], (5, 0.2, length), (-17.5, -0.1, mid), castShadow=False),
        mesh("box", [0.58, 0.44, 0.29, 1], (5, 0.2, length), (17.5, -0.1, mid), castShadow=False),
        mesh("box", [0.34, 0.5, 0.24, 1], (80, 0.2, length), (-60, -0.1, mid), castShadow=False),
        mesh("box", [0.34, 0.5, 0.24, 1], (80, 0.2, length), (60, -0.1, mid), castShadow=False),
        mesh("box", [0.95, 0.95, 0.92, 1], (0.12, 0.02, length), (-14.6, 0.01, mid), castShadow=False),
        mesh("box", [0.95, 0.95, 0.92, 1], (0.12, 0.02, length), (14.6, 0.01, mid), castShadow=False),
        mesh("box", [0.95, 0.95, 0.92, 1], (29.3, 0.02, 0.12), (0, 0.01, -12), castShadow=False),
    ]
    parts[0]["stripes"] = int(length / 10)
    z, side = 90, -1
    while z < z0 + length:
        w = 90 + (z * 7) % 20
        parts.append(mesh("sphere", [0.3 - 0.02 * (side > 0), 0.5 - 0.03 * (side > 0), 0.26, 1],
                          (w, 20 + (z * 3) % 6, 140 + (z % 3) * 10),
                          (side * (85 + (z % 7)), -3, z), castShadow=False))
        z += 120 + (z * 11) % 50
        side = -side
    return {"name": "CampinhoPitch", "components": parts}


def write_all(write, ragdoll, containers, goal_spacing):
    """Every template of the lanes and the scenery, and the pitch under the whole chain."""
    for kind, looks in WALKER_LOOKS.items():
        write("Ragdolls/Walker" + kind.capitalize(),
              ragdoll(STRENGTH[kind], name="Walker" + kind.capitalize(), shirt=looks["shirt"],
                      shorts=looks["trousers"], skin=looks["skin"],
                      width=looks["width"]))
    write("Ragdolls/CarroWreck", car_wreck())
    write("Ragdolls/TremWreck", train_wreck())
    for kind in WALKERS:
        write(WALKERS[kind], walker(kind, "Walker" + kind.capitalize()))
        write(SPAWNERS[kind], spawner(kind))
    for name in BLOCKS:
        write("Scenery/Campinho/" + name, scenery_block(name))
    write(CELEBRATION, {"name": "Celebration", "components": [{"type": "DestroyItSelf"}],
                        "children": [{"prefab": "Visuals/Celebration", "name": "Burst"},
                                     GOAL_POINTS]})
    # A checkpoint's burst at the ball: twice the confetti, higher and longer.
    write(CHECKPOINT_BURST, {"name": "CheckpointBurst", "components": [{"type": "DestroyItSelf"}],
                             "children": [{"name": "Burst", "position": [0, 0.4, 0], "components": [
                                 {"type": "ParticleBurst", "count": 180, "speed": 10,
                                  "lifetime": 2.8, "size": 0.14, "gravity": 3.5,
                                  "colors": [[1, 0.84, 0.1, 1], [1, 1, 1, 1], [1, 0.6, 0.1, 1],
                                             [0.3, 0.9, 0.4, 1], [0.3, 0.6, 1, 1]]}]}]})
    # The chain ends three goals past the last container's goals.
    write("Visuals/CampinhoPitch", pitch((containers * 5 + 3) * goal_spacing + 220))

