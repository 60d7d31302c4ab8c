"""The looks of Beach, Suburbio and Downtown, written by make_scenarios.py: each scenario's
ground under the whole chain, its scenery blocks, its lane walkers (with their ragdolls and
wrecks) and what each lane row lays on the ground (a boardwalk, a side street, a zebra crossing,
tram rails).

Scenery blocks follow Campinho's rule: a block's parts stand from 5 units before its position to
20 after it and at least 16 units to the side, so they are out of view when the block clears
itself away 12 units behind the ball.
"""
from campinho_world import (DARK, SKIN, SKIN_DARK, car_parts, face, fence, figure, mesh, mirror,
                            train_parts, tree, walker_model, walking_person, wreck)

BLOCK_SPACING = 25

# ---------------------------------------------------------------------------------------------
# Walkers. Each scenario's lane kinds: the kind flag of the spawner, the strength, the half width
# of the lane (each clears the ball's path with its whole body before it jumps back) and a look.

TAN = [0.8, 0.6, 0.45, 1]
HAIR = [0.2, 0.14, 0.1, 1]


def swimmer(suit, trunks, skin, build=1.0, width=1.0, top=None):
    """A person in swimwear who walks barefoot along the sand: bare legs and arms, trunks, a cap
    or hair in the suit's colour and sunglasses, and a swimsuit top when `top` is given."""
    b, w = build, build * width
    body = [mesh("box", trunks, (0.42 * w, 0.2 * b, 0.24 * w), (0, 0.84 * b, 0)),
            mesh("box", top or skin, (0.4 * w, 0.44 * b, 0.22 * w), (0, 1.14 * b, 0))] + \
        face(skin, suit, b, (0.26, 0.12, 0.26)) + \
        [mesh("box", DARK, (0.2, 0.05, 0.03), (0, 1.55 * b, 0.12), castShadow=False)]
    return figure(body, lambda x: [
        mesh("capsule", skin, (0.15 * w, 0.8 * b, 0.15 * w), (0.09 * w * x, 0.42 * b, 0)),
        mesh("box", suit, (0.12 * w, 0.03, 0.24 * b), (0.09 * w * x, 0.015, 0.04)),
    ], lambda x: [
        mesh("capsule", skin, (0.11 * w, 0.56 * b, 0.11 * w), (0.27 * w * x, 1.06 * b, 0),
             (0, 0, 8 * x)),
        mesh("sphere", skin, (0.1, 0.1, 0.1), (0.3 * w * x, 0.78 * b, 0)),
    ], build, width)


def office_person(suit, shirt, tie, skin, build=1.0, width=1.0, case=None):
    """A person in office wear who walks: a suit with the shirt and tie showing in front, polished
    shoes, and a briefcase in the right hand when `case` is given."""
    b, w = build, build * width
    body = [mesh("box", suit, (0.4 * w, 0.58 * b, 0.22 * w), (0, 1.08 * b, 0)),
            mesh("box", shirt, (0.14 * w, 0.3 * b, 0.02), (0, 1.22 * b, 0.111), castShadow=False),
            mesh("box", tie, (0.05 * w, 0.28 * b, 0.02), (0, 1.2 * b, 0.12), castShadow=False)] + \
        face(skin, HAIR, b)

    def arm(x):
        parts = [mesh("capsule", suit, (0.11 * w, 0.56 * b, 0.11 * w), (0.27 * w * x, 1.06 * b, 0),
                      (0, 0, 8 * x)),
                 mesh("sphere", skin, (0.1, 0.1, 0.1), (0.3 * w * x, 0.78 * b, 0))]
        if case and x > 0:
            parts += [mesh("box", case, (0.1, 0.3, 0.4), (0.32 * w, 0.62 * b, 0)),
                      mesh("box", DARK, (0.03, 0.06, 0.12), (0.32 * w, 0.79 * b, 0),
                           castShadow=False)]
        return parts
    return figure(body, lambda x: [
        mesh("box", DARK, (0.13 * w, 0.08, 0.26 * b), (0.09 * w * x, 0.04, 0.05)),
        mesh("capsule", suit, (0.15 * w, 0.78 * b, 0.15 * w), (0.09 * w * x, 0.42 * b, 0)),
    ], arm, build, width)


# ---------------------------------------------------------------------------------------------
# Keepers. Each scenario dresses its keepers in its own clothes; the shirt keeps the colour of
# the keeper's strength (as Campinho's: green 2, orange 3, red 4, the colours of the power
# gauge), with gloves and a trim that tell the strengths apart too. The models face -z.

KEEPER_SHIRTS = {2: [0.2, 0.72, 0.3, 1], 3: [0.98, 0.55, 0.12, 1], 4: [0.85, 0.14, 0.14, 1]}
KEEPER_GLOVES = {2: [0.98, 0.93, 0.3, 1], 3: [0.25, 0.75, 0.95, 1], 4: [0.2, 0.2, 0.22, 1]}
# Width and height of a keeper's build: the stronger, the broader.
KEEPER_BUILD = {2: (0.9, 1.0), 3: (1.22, 1.0), 4: (1.55, 1.04)}
# Per scenario: bottoms (shorts or trousers), legs (bare skin or trousers), shoes, skin, hair
# and a hat for each strength (None: bare head), and whether the arms are bare.
KEEPER_CLOTHES = {
    "Beach": {"bottom": [0.1, 0.6, 0.68, 1], "legs": TAN, "shoes": [0.95, 0.85, 0.2, 1],
              "skin": TAN, "hair": [0.55, 0.4, 0.2, 1], "bare_arms": True, "shades": True,
              "hats": {2: None, 3: [0.95, 0.95, 0.9, 1], 4: [0.95, 0.45, 0.15, 1]}},
    "Suburbio": {"bottom": [0.25, 0.35, 0.6, 1], "legs": [0.25, 0.35, 0.6, 1],
                 "shoes": [0.95, 0.95, 0.95, 1], "skin": SKIN_DARK, "hair": [0.1, 0.08, 0.06, 1],
                 "bare_arms": False, "shades": False,
                 "hats": {2: [0.2, 0.25, 0.55, 1], 3: None, 4: [0.15, 0.15, 0.18, 1]}},
    "Downtown": {"bottom": [0.22, 0.23, 0.27, 1], "legs": [0.22, 0.23, 0.27, 1],
                 "shoes": [0.08, 0.06, 0.05, 1], "skin": SKIN, "hair": [0.3, 0.22, 0.14, 1],
                 "bare_arms": False, "shades": False, "tie": [0.12, 0.14, 0.3, 1],
                 "hats": {2: None, 3: None, 4: None}},
}


def keeper_figure(scenario, strength):
    """The standing model of one of the scenario's keepers: arms out, gloves up, facing -z."""
    c = KEEPER_CLOTHES[scenario]
    shirt, gloves = KEEPER_SHIRTS[strength], KEEPER_GLOVES[strength]
    w, h = KEEPER_BUILD[strength]
    skin = c["skin"]
    arm_x = 0.205 * w + 0.19
    arms = skin if c["bare_arms"] else shirt
    parts = []
    for x in (-1, 1):
        parts.append(mesh("box", c["shoes"], (0.14 * w, 0.08, 0.25 * w), (0.09 * w * x, 0.04, -0.04)))
    for x in (-1, 1):
        parts.append(mesh("capsule", c["legs"], (0.155 * w, 0.74 * h, 0.155 * w),
                          (0.09 * w * x, 0.39 * h, 0)))
    parts += [mesh("box", c["bottom"], (0.39 * w, 0.26 * h, 0.235 * w), (0, 0.78 * h, 0)),
              mesh("box", shirt, (0.41 * w, 0.5 * h, 0.245 * w), (0, 1.15 * h, 0)),
              mesh("box", gloves, (0.414 * w, 0.07 * h, 0.248 * w), (0, 1.25 * h, 0),
                   castShadow=False)]
    if "tie" in c:
        parts += [mesh("box", [0.95, 0.95, 0.95, 1], (0.12 * w, 0.14 * h, 0.02),
                       (0, 1.33 * h, -0.124 * w), castShadow=False),
                  mesh("box", c["tie"], (0.05 * w, 0.36 * h, 0.02), (0, 1.14 * h, -0.128 * w),
                       castShadow=False)]
    for x in (-1, 1):
        parts.append(mesh("capsule", arms, (0.115 * w, 0.52 * h, 0.115 * w),
                          (arm_x * x, 1.127 * h, 0), (0, 0, 35 * x)))
    for x in (-1, 1):
        parts.append(mesh("sphere", gloves, (0.166 * w, 0.183 * w, 0.133 * w),
                          ((arm_x + 0.15) * x, 0.914 * h, 0)))
    parts += [
        mesh("cylinder", skin, (0.1, 0.06, 0.1), (0, 1.42 * h, 0), castShadow=False),
        mesh("sphere", skin, (0.24, 0.252, 0.24), (0, 1.56 * h, 0)),
        mesh("sphere", c["hair"], (0.25, 0.144, 0.25), (0, 1.613 * h, 0.01)),
        mesh("sphere", DARK, (0.035, 0.04, 0.02), (-0.045, 1.57 * h, -0.113), castShadow=False),
        mesh("sphere", DARK, (0.035, 0.04, 0.02), (0.045, 1.57 * h, -0.113), castShadow=False),
    ]
    if c["shades"]:
        parts.append(mesh("box", DARK, (0.19, 0.045, 0.03), (0, 1.575 * h, -0.115),
                          castShadow=False))
    hat = c["hats"][strength]
    if hat:
        parts += [mesh("sphere", hat, (0.262, 0.13, 0.262), (0, 1.64 * h, 0.005)),
                  mesh("box", hat, (0.2, 0.02, 0.14), (0, 1.63 * h, -0.16))]
    return parts


def keeper_ragdoll(ragdoll, scenario, strength):
    """The keeper's ragdoll in the same clothes: its shirt, bottoms, legs and gloves."""
    c = KEEPER_CLOTHES[scenario]
    return ragdoll(strength, name="%sKeeper%d" % (scenario, strength),
                   shirt=KEEPER_SHIRTS[strength], shorts=c["bottom"], skin=c["skin"],
                   shins=c["legs"],
                   hands=KEEPER_GLOVES[strength], hair=c["hair"])


def tram_parts():
    """A city tram, 2.4 wide and 9 long, facing +z: two yellow cars with a pantograph."""
    body, glass, roof = [0.95, 0.78, 0.15, 1], [0.4, 0.55, 0.7, 1], [0.85, 0.85, 0.85, 1]
    parts = []
    for z in (-2.3, 2.3):
        parts += [
            mesh("box", body, (2.4, 2.2, 4.4), (0, 1.5, z)),
            mesh("box", glass, (2.44, 0.8, 3.8), (0, 1.8, z), castShadow=False),
            mesh("box", roof, (2.2, 0.2, 4.2), (0, 2.7, z)),
            mesh("box", [0.25, 0.25, 0.27, 1], (2.0, 0.35, 4.0), (0, 0.2, z)),
        ]
    parts += [
        mesh("box", [0.3, 0.3, 0.32, 1], (0.06, 0.8, 1.2), (0, 3.2, 0), (0, 0, 0)),
        mesh("box", [0.3, 0.3, 0.32, 1], (1.2, 0.06, 0.3), (0, 3.6, 0)),
        mesh("box", glass, (2.0, 1.0, 0.04), (0, 1.9, 4.5), castShadow=False),
        mesh("box", [1, 0.95, 0.7, 1], (0.3, 0.2, 0.04), (-0.8, 0.8, 4.5), castShadow=False),
        mesh("box", [1, 0.95, 0.7, 1], (0.3, 0.2, 0.04), (0.8, 0.8, 4.5), castShadow=False),
    ]
    return parts


def tram_wreck():
    body = [0.95, 0.78, 0.15, 1]
    pieces = []
    for z in (-2.3, 2.3):
        pieces.append(((0, 1.35, z), (2.4, 2.7, 4.4), 20.0,
                       [mesh("box", body, (2.4, 2.2, 4.4), (0, 0.15, 0)),
                        mesh("box", [0.4, 0.55, 0.7, 1], (2.44, 0.8, 3.8), (0, 0.45, 0),
                             castShadow=False),
                        mesh("box", [0.25, 0.25, 0.27, 1], (2.0, 0.35, 4.0), (0, -1.15, 0))]))
    pieces.append(((0, 3.0, 0), (1.2, 0.3, 1.2), 1.0,
                   [mesh("box", [0.3, 0.3, 0.32, 1], (1.2, 0.3, 1.2))]))
    return wreck("TramWreck", pieces, [(-1.0, 1.2, 1.6), (1.0, 1.8, 1.6), (0, 5.0, 3.0)])


# A kind: the GeraPedestre flag it uses, strength, lane half width, model parts, trigger, and
# how it falls (a ragdoll with its clothes, or a wreck template).
def person_kind(flag, strength, limbs, width, shirt, shorts, skin, shins=None):
    radius = 0.35 * width
    return {"flag": flag, "strength": strength, "half": 7.0, "limbs": limbs,
            "trigger": {"type": "CapsuleCollider", "isTrigger": True, "center": [0, 0.85, 0],
                        "radius": radius, "height": 1.7, "direction": 1},
            "ragdoll": {"shirt": shirt, "shorts": shorts, "skin": skin, "width": width,
                        "shins": shins}}


def vehicle_kind(flag, parts, size, half, wreck_template):
    return {"flag": flag, "strength": 4, "half": half, "model": parts,
            "trigger": {"type": "BoxCollider", "isTrigger": True,
                        "center": [0, size[1] / 2, 0], "size": list(size)},
            "wreck": wreck_template}


BEACH_KINDS = {
    "Banhista": person_kind(
        "tipoPedestre", 2, swimmer([0.95, 0.35, 0.3, 1], [0.15, 0.45, 0.85, 1], TAN), 1.0,
        TAN, [0.15, 0.45, 0.85, 1], TAN),
    "BanhistaForte": person_kind(
        "tipoForte", 3,
        swimmer([0.2, 0.2, 0.2, 1], [0.95, 0.6, 0.1, 1], SKIN_DARK, build=1.1, width=1.35),
        1.35, SKIN_DARK, [0.95, 0.6, 0.1, 1], SKIN_DARK),
    "Banhista2": person_kind(
        "tipoPedestre", 2,
        swimmer([0.9, 0.2, 0.5, 1], [0.9, 0.2, 0.5, 1], SKIN, top=[0.9, 0.2, 0.5, 1]), 1.0,
        [0.9, 0.2, 0.5, 1], [0.9, 0.2, 0.5, 1], SKIN),
}

SUBURBIO_KINDS = {
    "Vizinho": person_kind(
        "tipoPedestre", 2,
        walking_person([0.35, 0.65, 0.35, 1], [0.3, 0.3, 0.45, 1], SKIN,
                      shoes=[0.9, 0.9, 0.9, 1], cap=[0.85, 0.3, 0.2, 1]), 1.0,
        [0.35, 0.65, 0.35, 1], [0.3, 0.3, 0.45, 1], SKIN, [0.3, 0.3, 0.45, 1]),
    "Carteiro": person_kind(
        "tipoForte", 3,
        walking_person([0.2, 0.3, 0.6, 1], [0.2, 0.2, 0.3, 1], SKIN_DARK, build=1.1, width=1.35,
                      cap=[0.2, 0.3, 0.6, 1], bag=[0.55, 0.38, 0.2, 1]),
        1.35, [0.2, 0.3, 0.6, 1], [0.2, 0.2, 0.3, 1], SKIN_DARK, [0.2, 0.2, 0.3, 1]),
    "Carro": vehicle_kind("tipoCarro", car_parts([0.75, 0.15, 0.15, 1]), (1.7, 1.4, 3.6), 9.0,
                          "Ragdolls/Suburbio/CarroWreck"),
}

DOWNTOWN_KINDS = {
    "Executivo": person_kind(
        "tipoPedestre", 2,
        office_person([0.2, 0.22, 0.28, 1], [0.92, 0.92, 0.95, 1], [0.7, 0.12, 0.15, 1], SKIN,
                      case=[0.3, 0.2, 0.12, 1]), 1.0,
        [0.2, 0.22, 0.28, 1], [0.15, 0.15, 0.2, 1], SKIN, [0.2, 0.22, 0.28, 1]),
    "Taxi": vehicle_kind("tipoCarro", car_parts([0.98, 0.82, 0.1, 1]), (1.7, 1.4, 3.6), 9.0,
                         "Ragdolls/Downtown/TaxiWreck"),
    "Bonde": vehicle_kind("tipoTrem", tram_parts(), (2.4, 2.8, 9.0), 12.0,
                          "Ragdolls/Downtown/TramWreck"),
    "Trem": vehicle_kind("tipoTrem", train_parts(), (2.4, 2.8, 9.0), 12.0, "Ragdolls/TremWreck"),
}

KINDS = {"Beach": BEACH_KINDS, "Suburbio": SUBURBIO_KINDS, "Downtown": DOWNTOWN_KINDS}


def car_wreck(name, body):
    glass = [0.55, 0.72, 0.85, 1]
    return wreck(name, [
        ((0, 0.55, 0), (1.7, 0.6, 3.6), 6.0, [mesh("box", body, (1.7, 0.6, 3.6))]),
        ((0, 1.2, -0.2), (1.5, 0.5, 1.9), 2.0,
         [mesh("box", body, (1.5, 0.5, 1.9)),
          mesh("box", glass, (1.52, 0.36, 1.6), castShadow=False)]),
        ((-0.8, 0.3, 1.15), (0.22, 0.6, 0.6), 0.5,
         [mesh("cylinder", DARK, (0.6, 0.22, 0.6), rotation=(0, 0, 90))]),
        ((0.8, 0.3, -1.15), (0.22, 0.6, 0.6), 0.5,
         [mesh("cylinder", DARK, (0.6, 0.22, 0.6), rotation=(0, 0, 90))]),
    ], [(0, 1.6, 2.2), (0.8, 3.5, 2.8), (-2.5, 2.5, 2.0), (2.5, 2.5, 2.0)])


def walker_template(scenario, name, kind):
    if "ragdoll" in kind:
        falls = "Ragdolls/%s/%s" % (scenario, name)
    else:
        falls = kind["wreck"]
    return {"name": name, "tag": "Pedestre",
            "components": [
                {"type": "DetectaColisao", "Ragdoll": [{"template": falls}] * 3,
                 "powerLevelToDead": kind["strength"]},
                {"type": "Transeunte"},
                {"type": "DestroyItSelf"},
                kind["trigger"],
            ],
            "children": [walker_model(kind.get("model"), kind.get("limbs"))]}


def spawner_template(scenario, name, kind):
    """A lane spawner making one kind: every walker slot names the scenario's walker, so that
    whichever flag the spawner has on, it makes this one."""
    half = kind["half"]
    walker = {"template": "Walkers/%s/%s" % (scenario, name)}
    return {"name": "Lane" + name,
            "components": [{"type": "GeraPedestre", "pedestre": walker, "forte": walker,
                            "carro": walker, "trem": walker, kind["flag"]: True,
                            "esquerda": {"ref": "left"}, "direita": {"ref": "right"}},
                           mesh("box", [1, 0.9, 0.2, 0.5], (2 * half, 0.02, 0.3),
                                castShadow=False)],
            "children": [{"id": "left", "name": "Esquerda", "position": [-half, 0, 0]},
                         {"id": "right", "name": "Direita", "position": [half, 0, 0]}]}


def write_walkers(write, ragdoll):
    """Every scenario's keeper, walker, lane spawner and ragdoll or wreck templates."""
    for scenario in KEEPER_CLOTHES:
        for st in (2, 3, 4):
            write("Visuals/%s/Keeper%d" % (scenario, st),
                  {"name": "%sKeeper%d" % (scenario, st), "components": keeper_figure(scenario, st)})
            write("Ragdolls/%s/Keeper%d" % (scenario, st), keeper_ragdoll(ragdoll, scenario, st))
    write("Ragdolls/Suburbio/CarroWreck", car_wreck("CarroWreck", [0.75, 0.15, 0.15, 1]))
    write("Ragdolls/Downtown/TaxiWreck", car_wreck("TaxiWreck", [0.98, 0.82, 0.1, 1]))
    write("Ragdolls/Downtown/TramWreck", tram_wreck())
    for scenario, kinds in KINDS.items():
        for name, kind in kinds.items():
            if "ragdoll" in kind:
                r = kind["ragdoll"]
                write("Ragdolls/%s/%s" % (scenario, name),
                      ragdoll(kind["strength"], name=name, shirt=r["shirt"], shorts=r["shorts"],
                              skin=r["skin"], width=r["width"], shins=r["shins"]))
            write("Walkers/%s/%s" % (scenario, name), walker_template(scenario, name, kind))
            write("Lanes/%s/%s" % (scenario, name), spawner_template(scenario, name, kind))


# ---------------------------------------------------------------------------------------------
# What a lane row lays on the ground across the chain, in the row origin's frame (the row at
# z = -distance): static parts drawn with the goal.

WHITE = [0.95, 0.95, 0.92, 1]
ASPHALT = [0.24, 0.24, 0.26, 1]
PLANKS = [0.66, 0.5, 0.32, 1]


def row_ground_name(scenario, kind):
    """The look a lane row lays on the ground: Beach's boardwalks, side streets for cars, rails for
    trains and trams, zebra crossings for people."""
    if scenario == "Beach":
        return "Boardwalk"
    return {"tipoTrem": "Rails", "tipoCarro": "Street"}.get(kind["flag"], "Zebra")


def row_grounds():
    """The row looks as templates, the row's line at z = 0, for a child of the lane origin."""
    y = 0.012
    boardwalk = [mesh("box", PLANKS, (14, 0.03, 1.4), (0, y, 0), castShadow=False)]
    for x in range(-6, 7, 2):
        boardwalk.append(mesh("box", [0.5, 0.37, 0.23, 1], (0.06, 0.035, 1.4), (x, y, 0),
                              castShadow=False))
    rails = [mesh("box", [0.45, 0.42, 0.38, 1], (24, 0.02, 3.2), (0, y, 0), castShadow=False)]
    for dz in (-0.72, 0.72):
        rails.append(mesh("box", [0.7, 0.7, 0.74, 1], (24, 0.06, 0.09), (0, 0.04, dz),
                          castShadow=False))
    street = [mesh("box", ASPHALT, (18, 0.02, 4.2), (0, y, 0), castShadow=False),
              mesh("box", WHITE, (18, 0.025, 0.1), (0, y, 0), castShadow=False)]
    zebra = [mesh("box", WHITE, (0.45, 0.02, 1.6), (i * 0.9, y, 0), castShadow=False)
             for i in range(-5, 6)]
    return {"Boardwalk": boardwalk, "Rails": rails, "Street": street, "Zebra": zebra}


# ---------------------------------------------------------------------------------------------
# Scenery blocks: parts for the left side (x < 0), the right side mirrored.

SAND = [0.93, 0.84, 0.62, 1]
SEA = [0.15, 0.5, 0.72, 1]


def palm(x, z, lean=8, scale=1.0):
    s = scale
    trunk = [0.55, 0.42, 0.28, 1]
    parts = [mesh("cylinder", trunk, (0.3 * s, 2.2 * s, 0.3 * s), (x, 1.1 * s, z), (0, 0, lean)),
             mesh("cylinder", trunk, (0.26 * s, 2.2 * s, 0.26 * s),
                  (x - 0.3 * s * lean / 8, 3.2 * s, z), (0, 0, lean * 1.6))]
    top = (x - 0.75 * s * lean / 8, 4.3 * s, z)
    for i, rot in enumerate(((0, 0, 60), (0, 0, -60), (60, 0, 0), (-60, 0, 0), (0, 45, 62))):
        parts.append(mesh("box", [0.2, 0.55 - 0.05 * (i % 2), 0.2, 1], (2.6 * s, 0.08, 0.6 * s),
                          (top[0], top[1] - 0.2, top[2]), rot))
    parts.append(mesh("sphere", [0.45, 0.32, 0.15, 1], (0.5 * s, 0.4 * s, 0.5 * s), top))
    return parts


def hut(x, z, colour):
    return [mesh("box", colour, (3, 2.4, 3), (x, 1.2, z)),
            mesh("box", WHITE, (3.02, 0.3, 3.02), (x, 2.3, z), castShadow=False),
            mesh("box", [0.85, 0.85, 0.8, 1], (2.4, 2.4, 3.4), (x, 2.7, z), (0, 0, 45)),
            mesh("box", [0.35, 0.25, 0.18, 1], (0.05, 1.6, 0.9), (x + 1.52, 0.8, z),
                 castShadow=False)]


def parasol(x, z, colour):
    return [mesh("cylinder", WHITE, (0.06, 2.2, 0.06), (x, 1.1, z)),
            mesh("cone", colour, (2.4, 0.6, 2.4), (x, 2.3, z)),
            mesh("box", colour, (0.8, 0.03, 1.8), (x + 1.0, 0.02, z + 0.4), castShadow=False)]


def lifeguard(x, z):
    red, wood = [0.85, 0.15, 0.12, 1], [0.6, 0.45, 0.3, 1]
    parts = [mesh("box", red, (2.2, 1.6, 2.2), (x, 3.2, z)),
             mesh("box", WHITE, (2.6, 0.2, 2.6), (x, 4.1, z))]
    for dx in (-0.9, 0.9):
        for dz in (-0.9, 0.9):
            parts.append(mesh("box", wood, (0.15, 2.4, 0.15), (x + dx, 1.2, z + dz)))
    parts.append(mesh("box", wood, (0.8, 0.08, 2.8), (x + 1.6, 1.2, z), (0, 0, 40)))
    return parts


def boat(x, z, colour):
    return [mesh("box", colour, (1.6, 0.6, 4.4), (x, 0.1, z)),
            mesh("cylinder", WHITE, (0.1, 4.0, 0.1), (x, 2.3, z)),
            mesh("box", WHITE, (0.04, 3.0, 1.8), (x, 2.6, z + 0.9), castShadow=False)]


def buoys(x, z):
    return [mesh("sphere", [0.95, 0.4, 0.1, 1], (0.5, 0.5, 0.5), (x, 0.15, z + dz))
            for dz in (-4, 2, 8, 14)]


def house(x, z, wall, roof, width=7.0, depth=8.0):
    return [
        mesh("box", wall, (width, 3.2, depth), (x, 1.6, z)),
        mesh("box", roof, (width * 0.75, width * 0.75, depth + 0.6), (x, 3.2, z), (0, 0, 45)),
        mesh("box", [0.4, 0.26, 0.16, 1], (0.06, 2.0, 1.0), (x + width / 2 + 0.02, 1.0, z),
             castShadow=False),
        mesh("box", [0.6, 0.78, 0.92, 1], (0.06, 1.0, 1.3), (x + width / 2 + 0.02, 1.9, z - 2.3),
             castShadow=False),
        mesh("box", [0.6, 0.78, 0.92, 1], (0.06, 1.0, 1.3), (x + width / 2 + 0.02, 1.9, z + 2.3),
             castShadow=False),
        mesh("box", [0.5, 0.5, 0.52, 1], (0.8, 1.4, 0.8), (x - width / 4, 5.0, z + depth / 4)),
    ]


def picket(x, z0, z1):
    parts = [mesh("box", WHITE, (0.06, 0.06, z1 - z0), (x, h, (z0 + z1) / 2), castShadow=False)
             for h in (0.35, 0.7)]
    z = z0
    while z <= z1 + 1e-6:
        parts.append(mesh("box", WHITE, (0.1, 0.95, 0.1), (x, 0.47, z)))
        z += 1.25
    return parts


def mailbox(x, z):
    return [mesh("cylinder", [0.4, 0.3, 0.2, 1], (0.1, 1.1, 0.1), (x, 0.55, z)),
            mesh("box", [0.2, 0.3, 0.7, 1], (0.35, 0.3, 0.5), (x, 1.2, z))]


def parked_car(x, z, colour):
    return [dict(p, offset=[p["offset"][0] + x, p["offset"][1], p["offset"][2] + z])
            for p in car_parts(colour)]


def tower(x, z, height, colour, width=8.0, depth=14.0):
    glass = [0.45, 0.6, 0.75, 1]
    parts = [mesh("box", colour, (width, height, depth), (x, height / 2, z))]
    y = 3.0
    while y < height - 1:
        parts.append(mesh("box", glass, (0.05, 1.2, depth - 1.0), (x + width / 2 + 0.02, y, z),
                          castShadow=False))
        y += 3.0
    parts.append(mesh("box", [0.3, 0.3, 0.32, 1], (width * 0.6, 1.2, depth * 0.5),
                      (x, height + 0.6, z)))
    return parts


def street_lamp(x, z):
    grey = [0.3, 0.31, 0.33, 1]
    return [mesh("cylinder", grey, (0.16, 6, 0.16), (x, 3, z)),
            mesh("box", grey, (1.4, 0.12, 0.2), (x + 0.6, 6, z)),
            mesh("box", [1, 0.95, 0.75, 1], (0.5, 0.08, 0.3), (x + 1.2, 5.93, z), castShadow=False)]


def bus_stop(x, z):
    return [mesh("box", [0.3, 0.31, 0.33, 1], (1.6, 0.1, 3.6), (x, 2.4, z)),
            mesh("box", [0.6, 0.75, 0.85, 0.5], (0.05, 2.2, 3.4), (x - 0.75, 1.2, z),
                 castShadow=False),
            mesh("box", [0.85, 0.2, 0.15, 1], (0.06, 1.0, 0.7), (x + 0.8, 2.9, z + 1.4))]


def scenery_block(scenario, name):
    """One block's parts in the block's own frame, z from -5 to 20."""
    z0, z1 = -5, 20
    if scenario == "Beach":
        # Huts, palms and parasols on the sand to the left; the sea to the right.
        if name == "Palms":
            left = palm(-20, 0) + palm(-24, 8, -6, 1.2) + palm(-19, 15) + parasol(-27, 4, [0.95, 0.3, 0.3, 1])
            right = boat(-28, 6, [0.9, 0.9, 0.95, 1]) + buoys(-19, 0)
        elif name == "Huts":
            left = hut(-21, 2, [0.2, 0.55, 0.85, 1]) + hut(-21, 9, [0.95, 0.75, 0.2, 1]) + \
                hut(-21, 16, [0.9, 0.35, 0.35, 1]) + palm(-27, 6, 10)
            right = buoys(-21, 2) + boat(-34, 12, [0.95, 0.5, 0.2, 1])
        elif name == "Parasols":
            left = parasol(-18, 0, [0.2, 0.7, 0.4, 1]) + parasol(-22, 6, [0.95, 0.85, 0.2, 1]) + \
                parasol(-18, 12, [0.3, 0.4, 0.9, 1]) + parasol(-23, 17, [0.95, 0.3, 0.5, 1]) + \
                palm(-28, 9, 6, 1.1)
            right = buoys(-18, 4)
        else:
            left = lifeguard(-20, 7) + palm(-25, 0) + palm(-26, 16, -8) + parasol(-19, 16, [0.95, 0.5, 0.1, 1])
            right = boat(-24, 2, [0.2, 0.45, 0.8, 1]) + buoys(-18, 10)
    elif scenario == "Suburbio":
        colours = {"Houses": ([0.95, 0.9, 0.8, 1], [0.6, 0.25, 0.2, 1]),
                   "Garages": ([0.75, 0.85, 0.9, 1], [0.3, 0.3, 0.35, 1]),
                   "Park": ([0.9, 0.8, 0.6, 1], [0.45, 0.3, 0.25, 1]),
                   "Corner": ([0.85, 0.7, 0.55, 1], [0.25, 0.35, 0.5, 1])}
        wall, roof = colours[name]
        if name == "Houses":
            left = picket(-17, z0, z1) + house(-22, 7, wall, roof) + mailbox(-17.6, 4)
            right = picket(-17, z0, z1) + house(-22, 5, [0.8, 0.88, 0.75, 1], roof) + tree(-20, 15, 1)
        elif name == "Garages":
            left = fence(-17, z0, z1) + house(-23, 4, wall, roof) + \
                [mesh("box", [0.85, 0.85, 0.85, 1], (4, 2.6, 5), (-22, 1.3, 14))] + \
                parked_car(-18.5, 14, [0.2, 0.4, 0.75, 1])
            right = picket(-17, z0, z1) + house(-22, 9, [0.95, 0.85, 0.85, 1], roof) + mailbox(-17.6, 2)
        elif name == "Park":
            left = fence(-17, z0, z1) + tree(-20, 0, 1, 1.2) + tree(-24, 8, 0, 1.3) + \
                tree(-19, 15, 1) + street_lamp(-16.5, 7)
            right = tree(-21, 3, 0) + tree(-19, 12, 1, 1.1) + tree(-25, 17, 0, 1.2)
        else:
            left = house(-22, 8, wall, roof, 8, 10) + \
                [mesh("box", [0.85, 0.2, 0.2, 1], (1.2, 0.12, 9), (-17.6, 2.6, 8), (0, 0, -20))] + \
                street_lamp(-16.5, 0)
            right = picket(-17, z0, z1) + house(-22, 6, [0.9, 0.9, 0.95, 1], roof) + parked_car(-18.5, 16, [0.2, 0.6, 0.3, 1])
    else:
        greys = ([0.55, 0.57, 0.6, 1], [0.7, 0.68, 0.62, 1], [0.4, 0.45, 0.52, 1], [0.62, 0.5, 0.42, 1])
        index = ("Towers", "Offices", "Plaza", "Station").index(name)
        colour = greys[index]
        if name == "Towers":
            left = tower(-23, 7, 42, colour) + street_lamp(-17, 0)
            right = tower(-22, 4, 30, greys[2], 6, 10) + tower(-24, 15, 55, greys[1], 8, 8)
        elif name == "Offices":
            left = tower(-22, 3, 24, colour, 6, 9) + tower(-23, 14, 36, greys[3], 8, 10)
            right = tower(-23, 7, 48, greys[0]) + bus_stop(-17.5, 12)
        elif name == "Plaza":
            left = tree(-19, 2, 1) + tree(-19, 12, 1) + street_lamp(-17, 7) + \
                [mesh("cylinder", [0.75, 0.75, 0.78, 1], (4, 0.6, 4), (-24, 0.3, 7)),
                 mesh("cylinder", [0.3, 0.55, 0.8, 1], (3.4, 0.1, 3.4), (-24, 0.62, 7))] + \
                tower(-34, 8, 60, colour, 10, 16)
            right = tower(-22, 7, 28, greys[1]) + street_lamp(-17, 16)
        else:
            left = [mesh("box", colour, (10, 8, 18), (-24, 4, 7)),
                    mesh("cylinder", [0.9, 0.9, 0.9, 1], (3, 3, 0.3), (-18.9, 6, 7), (0, 0, 90)),
                    mesh("box", [0.3, 0.35, 0.45, 1], (0.1, 3, 6), (-18.95, 1.5, 7), castShadow=False)]
            right = tower(-23, 5, 38, greys[2], 8, 12) + bus_stop(-17.5, 15)
    return {"name": "Scenery" + name,
            "components": left + mirror(right) + [{"type": "DestroyItSelf"}]}


BLOCKS = {"Beach": ("Palms", "Huts", "Parasols", "Lifeguard"),
          "Suburbio": ("Houses", "Garages", "Park", "Corner"),
          "Downtown": ("Towers", "Offices", "Plaza", "Station")}


# ---------------------------------------------------------------------------------------------
# The ground of each chain: static, it costs nothing per frame.

def ground(scenario, length):
    z0 = -80
    mid = z0 + length / 2
    if scenario == "Beach":
        # The ball plays along the sand; the sea lies to the right and dunes to the left.
        parts = [
            mesh("box", SAND, (40, 0.2, length), (-4, -0.1, mid), castShadow=False),
            mesh("box", [0.85, 0.76, 0.55, 1], (6, 0.2, length), (19, -0.11, mid), castShadow=False),
            mesh("box", SEA, (300, 0.2, length), (172, -0.25, mid), castShadow=False),
            mesh("box", [0.85, 0.92, 0.95, 1], (0.8, 0.05, length), (22.2, -0.12, mid), castShadow=False),
            mesh("box", [0.9, 0.8, 0.58, 1], (120, 0.2, length), (-84, -0.1, mid), castShadow=False),
        ]
        z, i = 60, 0
        while z < z0 + length:
            parts.append(mesh("sphere", [0.88, 0.78, 0.55, 1], (40, 8 + i % 3 * 2, 60),
                              (-60 - (i % 4) * 6, -2, z), castShadow=False))
            z += 70 + (i * 13) % 30
            i += 1
        return {"name": "BeachSand", "components": parts}
    if scenario == "Suburbio":
        parts = [
            mesh("box", [0.36, 0.56, 0.28, 1], (30, 0.2, length), (0, -0.1, mid), castShadow=False),
            mesh("box", [0.7, 0.7, 0.68, 1], (3, 0.22, length), (-14.5, -0.09, mid), castShadow=False),
            mesh("box", [0.7, 0.7, 0.68, 1], (3, 0.22, length), (14.5, -0.09, mid), castShadow=False),
            mesh("box", [0.33, 0.52, 0.26, 1], (100, 0.2, length), (-66, -0.1, mid), castShadow=False),
            mesh("box", [0.33, 0.52, 0.26, 1], (100, 0.2, length), (66, -0.1, mid), castShadow=False),
        ]
        parts[0]["stripes"] = int(length / 12)
        return {"name": "SuburbioStreets", "components": parts}
    parts = [
        mesh("box", [0.5, 0.5, 0.52, 1], (30, 0.2, length), (0, -0.1, mid), castShadow=False),
        mesh("box", [0.72, 0.71, 0.68, 1], (4, 0.24, length), (-15, -0.08, mid), castShadow=False),
        mesh("box", [0.72, 0.71, 0.68, 1], (4, 0.24, length), (15, -0.08, mid), castShadow=False),
        mesh("box", [0.62, 0.62, 0.6, 1], (120, 0.2, length), (-77, -0.1, mid), castShadow=False),
        mesh("box", [0.62, 0.62, 0.6, 1], (120, 0.2, length), (77, -0.1, mid), castShadow=False),
    ]
    return {"name": "DowntownAvenue", "components": parts}


# The sky and fog of each scene: fog colour, sky colour.
AIR = {"Beach": ([0.86, 0.9, 0.95, 1], [0.3, 0.62, 0.95, 1]),
       "Suburbio": ([0.8, 0.86, 0.9, 1], [0.4, 0.62, 0.88, 1]),
       "Downtown": ([0.72, 0.74, 0.78, 1], [0.48, 0.58, 0.72, 1])}
