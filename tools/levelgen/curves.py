"""The difficulty curves of Beach, Suburbio and Downtown: tune the game's later scenarios here.

Each value is given at a few containers (numbered 1 to 40, as the files are); between two of them
it runs in a straight line, and past the last it stays. make_scenarios.py turns the values of a
container into its five goals, counted over the five: a fractional count (1.6 rings a goal) gives
the container eight rings (two on three of its goals, one on the others), and a share (0.2 of the
keepers at strength 4) makes every fifth keeper of the container the strongest, evenly apart.
Check the result with `kickchain check-levels --scene NAME -j4` (see README).

Last check (difficulty 0 to 100, first to last container): Campinho 3 -> 53, Beach 9 -> 75,
Suburbio 16 -> 80, Downtown 29 -> 85. Containers with the same counts still differ by about 5
points (how the rings and lanes happen to line up), so neighbours stay within about 10; a curve
change moves the figures of the containers it touches only.

  rings       rings of keepers per goal (inner, middle, outer: 0 to 3)
  keepers     keepers per ring
  strong      share of the keepers at strength 3 (knocked down by a level-3 kick)
  strongest   share at strength 4 (only max power knocks them down; others must time past)
  spin        ring speed (the ring turns 6 x spin degrees per second)
  rows        lanes of walkers in front of each goal (0 to 3)
  lane_speed  the walkers' speed (they move 3 x lane_speed units per second)
  kinds       the lane kinds of the scenario and how often each comes, as curves of weights
"""

CURVES = {
    "Beach": {
        "rings":      {1: 1.0, 10: 1.6, 25: 2.4, 40: 3.0},
        "keepers":    {1: 1.0, 15: 1.8, 40: 4.0},
        "strong":     {1: 0.2, 20: 0.45, 40: 0.2},
        "strongest":  {1: 0.0, 8: 0.05, 25: 0.3, 40: 0.8},
        "spin":       {1: 5.0, 25: 14.2, 40: 28.0},
        "rows":       {1: 0.6, 20: 1.8, 35: 3.0},
        "lane_speed": {1: 1.0, 25: 2.23, 40: 3.4},
        "kinds": {"Banhista": {1: 3, 40: 1}, "Banhista2": {1: 2, 40: 1},
                  "BanhistaForte": {1: 1, 40: 8}},
    },
    "Suburbio": {
        "rings":      {1: 1.3, 20: 2.0, 40: 3.0},
        "keepers":    {1: 1.2, 20: 2.0, 40: 3.3},
        "strong":     {1: 0.3, 40: 0.55},
        "strongest":  {1: 0.03, 20: 0.2, 40: 0.8},
        "spin":       {1: 6.0, 20: 9.4, 40: 19.0},
        "rows":       {1: 0.8, 20: 1.8, 40: 2.6},
        "lane_speed": {1: 1.1, 40: 2.3},
        "kinds": {"Vizinho": {1: 3, 40: 1}, "Carteiro": {1: 1, 40: 2}, "Carro": {1: 1, 40: 3}},
    },
    "Downtown": {
        "rings":      {1: 1.5, 20: 2.3, 40: 3.0},
        "keepers":    {1: 1.3, 20: 2.1, 40: 3.0},
        "strong":     {1: 0.35, 40: 0.55},
        "strongest":  {1: 0.06, 40: 0.42},
        "spin":       {1: 7.0, 40: 14.0},
        "rows":       {1: 1.0, 20: 2.0, 40: 2.8},
        "lane_speed": {1: 1.2, 40: 2.4},
        "kinds": {"Executivo": {1: 2, 40: 1}, "Taxi": {1: 2, 40: 3}, "Bonde": {1: 1, 40: 1},
                  "Trem": {1: 0, 20: 1, 40: 2}},
    },
}


def at(curve, container):
    """The curve's value at container number `container` (1 to 40)."""
    points = sorted(curve.items())
    if container <= points[0][0]:
        return points[0][1]
    for (c0, v0), (c1, v1) in zip(points, points[1:]):
        if container <= c1:
            return v0 + (v1 - v0) * (container - c0) / (c1 - c0)
    return points[-1][1]
