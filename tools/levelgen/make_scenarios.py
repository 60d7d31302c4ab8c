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


GOLDEN = (math.sqrt(5) - 1) / 2
SILVER = math.sqrt(2) - 1  # the draws within a goal


def spread(c, slot, k, salt):
    """A number in [0, 1) for the k-th draw of a goal: consecutive goals get values a golden-ratio
    step apart and the draws within a goal a silver-ratio step, so that the values spread evenly
    over the interval, a container's shares come out close to its curve values and the curve
    stays smooth from container to container (no goal repeats another of its container)."""
    return ((c * 5 + slot) * GOLDEN + k * SILVER + salt * 0.1234) % 1.0


def count(value, u):
    """A fractional count as a whole one: 1.3 gives 2 for three draws in ten."""
    whole = math.floor(value)
    return whole + (1 if u < value - whole else 0)


def values(scenario, c):
    return {k: curves.at(v, c + 1) for k, v in curves.CURVES[scenario].items() if k != "kinds"}


def pick_kind(scenario, c, u):
    weights = [(name, curves.at(w, c + 1)) for name, w in curves.CURVES[scenario]["kinds"].items()]
    roll = u * sum(w for _, w in weights)
    for name, w in weights:
        roll -= w
        if roll < 0:
            return name
    return weights[-1][0]


def goal_layout(scenario, c, slot):
    """Rings (present, strengths, speed) for inner, middle and outer, and lane rows (kind, signed
    speed) or None, top row first."""
    v = values(scenario, c)
    rng = random.Random("%s-%d-%d" % (scenario, c, slot))
    first_goal = c == 0 and slot == 0
    rings = 1 if first_goal else max(1, min(3, count(v["rings"], spread(c, slot, 0, 1))))
    layout = []
    for r in range(3):
        keepers = 1 if first_goal else \
            max(1, min(4, count(v["keepers"] + 0.3 * r, spread(c, slot, r, 2))))
        strengths = []
        for k in range(keepers):
            u = spread(c, slot, r * 4 + k, 3)
            strengths.append(4 if u < v["strongest"] else
                             3 if u < v["strongest"] + v["strong"] else 2)
        direction = (1, -1, 1)[r] * (1 if (c + slot) % 2 == 0 else -1)
        speed = round(direction * v["spin"] * (1.0, 0.8, 0.6)[r] * rng.uniform(0.9, 1.1), 2)
        layout.append((r < rings, strengths, speed))
    rows = [None, None, None]
    if not first_goal:
        chosen = {}  # one kind per spawner slot in a goal
        # The centre row first, then the low and the top ones. A container's first goal has no
        # low row: a run from its checkpoint starts with the ball resting on it.
        order = (1, 0) if slot == 0 else (1, 2, 0)
        for n, row in enumerate(order[:max(0, min(len(order),
                                                  count(v["rows"], spread(c, slot, 0, 4))))]):
            kind = pick_kind(scenario, c, spread(c, slot, n, 5))
            flag = world.KINDS[scenario][kind]["flag"]
            # A train or tram fills its lane: one per goal, in the centre row.
            if flag == "tipoTrem" and row != 1:
                kind = next((k for k, d in world.KINDS[scenario].items()
                             if d["flag"] != "tipoTrem"), kind)
                flag = world.KINDS[scenario][kind]["flag"]
            kind = chosen.setdefault(flag, kind)
            speed = v["lane_speed"] * rng.uniform(0.9, 1.1)
            if flag in ("tipoCarro", "tipoTrem"):
                speed *= 1.3
            sign = 1 if (slot + row + c) % 2 == 0 else -1
            rows[row] = (kind, round(sign * speed, 2))
    return layout, rows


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
