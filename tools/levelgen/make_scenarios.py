#!/usr/bin/env python3
"""Writes Beach, Suburbio and Downtown: each scenario's play scene, its 40 checkpoint containers
with their missions, their goal templates, and its look (ground, scenery blocks, lane walkers).

Run from the repository root:  python3 tools/levelgen/make_scenarios.py
The output is committed; rerun after changing curves.py (the difficulty curves) or the looks in
scenarios_world.py. Every goal of a container comes from that container's own values, drawn with
a seed made of the scenario, container and slot, so a rerun writes the same files.
"""
import json
import math
import os
import random

import curves
import make_campinho
import scenarios_world as world
from make_campinho import RING_RADII, ring, write

CONTAINERS = 40
SCENES = os.path.join(make_campinho.ROOT, "Scenes")
# Scenario index, scene name (also its resource folder); the rest comes from the curves and looks.
SCENARIOS = (("Beach", 1), ("Suburbio", 2), ("Downtown", 3))
ROW_FIELDS = make_campinho.campinho_world.ROW_FIELDS
ROW_DISTANCE = (3.5, 6.0, 8.5)  # top, centre and low rows before the goal
SLOT_OF_FLAG = {"tipoPedestre": ("pedestreNormal", "pedestreNormalObj"),
                "tipoForte": ("pedestreRobusto", "PedestreRobustoObj"),
                "tipoCarro": ("carro", "carroObj"), "tipoTrem": ("trem", "tremObj")}


def values(scenario, c):
    return {k: curves.at(v, c + 1) for k, v in curves.CURVES[scenario].items() if k != "kinds"}


def share_out(total, caps, c, salt):
    """`total` things shared among the goals of a container as evenly as their caps allow: the
    goals that get one more turn with the container and the salt."""
    counts = [0] * len(caps)
    order = sorted(range(len(caps)), key=lambda s: ((s * 2 + c + salt) % len(caps), s))
    total = min(total, sum(caps))
    while total > 0:
        for s in order:
            if total > 0 and counts[s] < caps[s]:
                counts[s] += 1
                total -= 1
    return counts


def evenly(n, among):
    """n of the indices 0..among-1, evenly apart."""
    return {int((j + 0.5) * among / n) for j in range(n)} if n > 0 else set()


def apportion(total, weights):
    """`total` draws shared among weighted names, by the largest remainders."""
    weight = sum(w for _, w in weights)
    exact = [(name, total * w / weight) for name, w in weights]
    out = {name: math.floor(x) for name, x in exact}
    ranked = sorted(range(len(exact)), key=lambda i: (math.floor(exact[i][1]) - exact[i][1], i))
    for i in ranked[:total - sum(out.values())]:
        out[exact[i][0]] += 1
    return out


def container_layouts(scenario, c):
    """The five goals of container c from the curves at c. Each count and share of the container
    is made whole once, over its five goals (a ring count of 1.6 gives eight rings, a share of
    0.2 of its keepers at strength 4 every fifth keeper, evenly apart), so the container holds
    what its curve values say and a container that the curves make harder is harder: the checker's
    figures follow the curves without the clumps of strong keepers or cars that make one
    container a wall and the next a rest."""
    v = values(scenario, c)
    first = [c == 0 and slot == 0 for slot in range(5)]  # the scenario's very first goal
    rings = share_out(round(5 * v["rings"]), [1 if f else 3 for f in first], c, 1)
    rings = [max(1, n) for n in rings]
    keepers = [share_out(round(5 * (v["keepers"] + 0.3 * r)), [1 if f else 4 for f in first],
                         c, 2 + r) for r in range(3)]
    # The strengths of the keepers that stand, goal by goal and ring by ring.
    standing = [(slot, r, k) for slot in range(5) for r in range(rings[slot])
                for k in range(max(1, keepers[r][slot])) if not first[slot]]
    n = len(standing)
    strongest = evenly(round(n * v["strongest"]), n)
    rest = [i for i in range(n) if i not in strongest]
    strong = {rest[i] for i in evenly(min(len(rest), round(n * v["strong"])), len(rest))}
    strength_of = {key: 4 if i in strongest else 3 if i in strong else 2
                   for i, key in enumerate(standing)}
    # Lane rows: a container's first goal has no low row (a run from its checkpoint starts with
    # the ball resting on it), the scenario's first goal none.
    row_orders = [() if first[slot] else (1, 0) if slot == 0 else (1, 2, 0) for slot in range(5)]
    rows_n = share_out(round(5 * v["rows"]), [len(o) for o in row_orders], c, 4)
    row_slots = [(slot, row) for slot in range(5) for row in row_orders[slot][:rows_n[slot]]]
    kinds = world.KINDS[scenario]
    weights = [(name, curves.at(w, c + 1)) for name, w in curves.CURVES[scenario]["kinds"].items()
               if curves.at(w, c + 1) > 0]
    wanted = apportion(len(row_slots), weights)
    # Trains and trams fill their lane: they run in the centre rows, spread over the goals.
    centre = [i for i, (_, row) in enumerate(row_slots) if row == 1]
    kind_at = {}
    trains = [name for name, _ in weights if kinds[name]["flag"] == "tipoTrem"]
    train_rows = [centre[i] for i in sorted(evenly(min(len(centre), sum(wanted[t] for t in trains)),
                                                   len(centre)))]
    for i, row_index in enumerate(train_rows):
        # The train kinds in turn, the one still owed most first.
        name = max(trains, key=lambda t: (wanted[t], -trains.index(t)))
        wanted[name] -= 1
        kind_at[row_index] = name
    others = [name for name, _ in weights if name not in trains]
    for name in trains:
        # A train kind left over (more wanted than centre rows) becomes the first other kind.
        if others:
            wanted[others[0]] += wanted[name]
        wanted[name] = 0
    # The other kinds fill the remaining rows in a smooth turn: each row goes to the kind that
    # is furthest behind its share so far.
    free = [i for i in range(len(row_slots)) if i not in kind_at]
    given = {name: 0 for name in others}
    total = max(1, len(free))
    for step, i in enumerate(free):
        name = max(others, key=lambda o: (wanted[o] * (step + 1) / total - given[o],
                                          -others.index(o)))
        given[name] += 1
        kind_at[i] = name
    goals = []
    for slot in range(5):
        rng = random.Random("%s-%d-%d" % (scenario, c, slot))
        layout = []
        for r in range(3):
            strengths = [strength_of.get((slot, r, k), 2) for k in range(max(1, keepers[r][slot]))]
            direction = (1, -1, 1)[r] * (1 if (c + slot) % 2 == 0 else -1)
            speed = round(direction * v["spin"] * (1.0, 0.8, 0.6)[r] * rng.uniform(0.9, 1.1), 2)
            layout.append((r < rings[slot], strengths, speed))
        rows = [None, None, None]
        chosen = {}  # one kind per spawner slot in a goal
        for i, (s_, row) in enumerate(row_slots):
            if s_ != slot:
                continue
            kind = kind_at[i]
            flag = kinds[kind]["flag"]
            kind = chosen.setdefault(flag, kind)
            speed = v["lane_speed"] * rng.uniform(0.9, 1.1)
            if flag in ("tipoCarro", "tipoTrem"):
                speed *= 1.3
            sign = 1 if (slot + row + c) % 2 == 0 else -1
            rows[row] = (kind, round(sign * speed, 2))
        goals.append((layout, rows))
    return goals


LAYOUTS = {}


def goal_layout(scenario, c, slot):
    """Rings (present, strengths, speed) for inner, middle and outer, and lane rows (kind, signed
    speed) or None, top row first."""
    if (scenario, c) not in LAYOUTS:
        LAYOUTS[scenario, c] = container_layouts(scenario, c)
    return LAYOUTS[scenario, c][slot]


def lanes_child(scenario, rows):
    if not any(rows):
        return []
    comp = {"type": "InstanciaObstaculo"}
    ground = []
    for (on, speed, suffix), row, distance in zip(ROW_FIELDS, rows, ROW_DISTANCE):
        comp[on] = row is not None
        comp[speed] = row[1] if row else 0
        for flag, (kind_field, _) in SLOT_OF_FLAG.items():
            comp[kind_field + suffix] = bool(row) and world.KINDS[scenario][row[0]]["flag"] == flag
        if row:
            kind = world.KINDS[scenario][row[0]]
            comp[SLOT_OF_FLAG[kind["flag"]][1]] = {"template": "Lanes/%s/%s" % (scenario, row[0])}
            ground.append({"prefab": "Visuals/Lanes/" + world.row_ground_name(scenario, kind),
                           "name": "Ground", "position": [0, 0, -distance]})
    # Slots no row uses still name a spawner, so that every template field is set.
    first = {"template": "Lanes/%s/%s" % (scenario, next(r[0] for r in rows if r))}
    for _, field in SLOT_OF_FLAG.values():
        comp.setdefault(field, first)
    return [{"name": "Lanes", "components": [comp], "children": ground}]


def goal(scenario, c, slot):
    layout, rows = goal_layout(scenario, c, slot)
    template = make_campinho.goal(0, 0)
    goal_comp = template["components"][0]
    for (on, strengths, speed), present, vel in zip(layout, ("interno", "meio", "externo"),
                                                     ("velInterno", "velMeio", "velExterno")):
        goal_comp[present] = on
        goal_comp[vel] = speed
    phase = (c * 5 + slot) * 0.7
    rings = [ring(id_, name, radius, strengths, phase + offset, "Keepers/%s/Keeper%%d" % scenario)
             for (id_, name, offset), radius, (_, strengths, _) in
             zip((("ri", "RingInner", 0), ("rm", "RingMiddle", 1.1), ("ro", "RingOuter", 2.3)),
                 RING_RADII, layout)]
    # The frame and the number from Campinho's goal, then this goal's rings and lanes.
    template["children"] = template["children"][:2] + rings + lanes_child(scenario, rows)
    return template


def container(scenario, c):
    return {"name": "Container%d" % (c + 1),
            "components": [{"type": "FiveGoal",
                            "Goals": [{"template": "Goals/%s/%d_%d" % (scenario, c + 1, s)}
                                      for s in range(5)]},
                           missions(scenario, c)]}


def stretch_goals(scenario, c):
    """The rings of the five goals after checkpoint c: slots 0 and 1 of container c, then slots
    2 to 4 of container c + 1 (the chain builds the first two of a container from the one
    before)."""
    return [goal_layout(scenario, c if s < 2 else c + 1, s)[0] for s in range(5)]


def missions(scenario, c):
    if c >= CONTAINERS - 1:
        return {"type": "Missoes"}
    return make_campinho.missions(c, stretch_goals(scenario, c))


def scene(scenario, index):
    fog, sky = world.AIR[scenario]
    blocks = [{"template": "Scenery/%s/%s" % (scenario, b)} for b in world.BLOCKS[scenario]]
    return {
        "note": "The run controller, ball, camera, HUD and screens of every play scene are in "
                "Shared/Play.json: change them there. This file is written by "
                "tools/levelgen/make_scenarios.py.",
        "extends": "Shared/Play",
        "set": {
            "id:controller#IDGoalController.nomeCenario": scenario,
            "id:controller#SaveController.nomeCenario": scenario,
            "id:controller#SaveController.numberFase": index,
            "id:controller#InstaciaCenarioController.cenarios": blocks,
            "path:/Sun#RenderSettings.fogColor": fog,
            "path:/Sun#RenderSettings.skyColor": sky,
        },
        "objects": [{"prefab": "Visuals/%sGround" % scenario, "name": "Ground"}],
    }


def main():
    world.write_walkers(write, make_campinho.ragdoll)
    for name, parts in world.row_grounds().items():
        write("Visuals/Lanes/" + name, {"name": name, "components": parts})
    for scenario, index in SCENARIOS:
        for st in (2, 3, 4):
            write("Keepers/%s/Keeper%d" % (scenario, st),
                  make_campinho.keeper(st, "Visuals/%s/Keeper%%d" % scenario,
                                       "Ragdolls/%s/Keeper%%d" % scenario))
        for c in range(CONTAINERS):
            for s in range(5):
                write("Goals/%s/%d_%d" % (scenario, c + 1, s), goal(scenario, c, s))
            write("%s/%d" % (scenario, c + 1), container(scenario, c))
        for b in world.BLOCKS[scenario]:
            write("Scenery/%s/%s" % (scenario, b), world.scenery_block(scenario, b))
        # The chain ends three goals past the last container's goals.
        write("Visuals/%sGround" % scenario,
              world.ground(scenario, (CONTAINERS * 5 + 3) * 10 + 220))
        with open(os.path.join(SCENES, scenario + ".json"), "w") as f:
            json.dump(scene(scenario, index), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
