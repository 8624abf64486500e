#!/usr/bin/env python3
"""Writes the five map scenes and their shared templates from the level layouts below.

Usage: scripts/make_map_scenes.py [CONTENT_DIR]   (default: the checkout's content/)

Each level is a list of axis-aligned boxes (static colliders with a surface tag) and a list of
sniper stand points. For each stand point the spawn, walk and hide points of the gangsters are
chosen on open ground in the area the stand point overlooks: free points in sight of the stand
point and clear of every box, hide points just behind cover as seen from the stand point, and the
medical point beside the stand point.
"""
import json
import math
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "content")

EYE = 1.45         # eye above the stand point's floor
CHEST = 1.2        # a gangster's chest above its floor
STAND_Y = 0.8      # the player object above its floor
CROUCH = 0.7       # a crouching gangster's head
HEAD = 1.65        # a standing gangster's head
LOW_COVER = 1.6    # the highest cover a gangster hides behind, his head still showing
CLEAR = 1.3        # free ground around a point
FREE_COUNT = 8
HIDE_COUNT = 4
WAVE_MIN_POINTS = 5
HOSTAGE_COUNT = 6
BOMB_AHEAD = 6.0     # ground metres from map 1's first stand to the bomb in its sight
HOSTAGE_NEAR = 4.0   # ground metres from the player's start to a hostage, at least
HOSTAGE_REACH = 18.0 # and at most
HOSTAGE_REACH_ROOF = 30.0  # from a roof, whose edge hides the ground close below


class Box:
    def __init__(self, name, tag, x, z, sx, sz, h, y0=0.0, cover=False):
        self.name, self.tag = name, tag
        self.x, self.z, self.sx, self.sz, self.h, self.y0 = x, z, sx, sz, h, y0
        self.cover = cover

    def lo(self):
        return (self.x - self.sx / 2, self.y0, self.z - self.sz / 2)

    def hi(self):
        return (self.x + self.sx / 2, self.y0 + self.h, self.z + self.sz / 2)

    def contains2d(self, x, z, margin):
        return (abs(x - self.x) < self.sx / 2 + margin and abs(z - self.z) < self.sz / 2 + margin)


def ray_hits_box(a, b, box, margin=0.0):
    lo = tuple(v - margin for v in box.lo())
    hi = tuple(v + margin for v in box.hi())
    t0, t1 = 0.0, 1.0
    for i in range(3):
        d = b[i] - a[i]
        if abs(d) < 1e-9:
            if a[i] <= lo[i] or a[i] >= hi[i]:
                return False
            continue
        ta, tb = (lo[i] - a[i]) / d, (hi[i] - a[i]) / d
        if ta > tb:
            ta, tb = tb, ta
        t0, t1 = max(t0, ta), min(t1, tb)
        if t0 > t1:
            return False
    return t1 > 1e-4 and t0 < 1 - 1e-4


class Stand:
    """A sniper stand point: where the player stands and the area it overlooks."""

    def __init__(self, x, z, target, radius=12.0, floor=0.0, up=False):
        self.x, self.z, self.floor = x, z, floor
        self.target, self.radius, self.up = target, radius, up


class Level:
    def __init__(self, number, title, size, floor_tag, boxes, stands, rig_at=None, sky=None,
                 point_stand=None):
        self.number, self.title, self.size, self.floor_tag = number, title, size, floor_tag
        self.boxes, self.stands = boxes, stands
        self.rig_at = rig_at
        self.sky = sky
        # Point groups for a map without stand points: overlooked from this stand.
        self.point_stand = point_stand


def yaw_to(ax, az, bx, bz):
    return round(math.degrees(math.atan2(bx - ax, bz - az)) % 360.0, 1)


def clear_at(level, x, z, margin=CLEAR):
    half = level.size / 2 - 2.5
    if abs(x) > half or abs(z) > half:
        return False
    return not any(b.contains2d(x, z, margin) for b in level.boxes)


def visible(level, stand, x, z, height=CHEST, margin=0.3):
    """In sight with `margin` to spare around every box (a negative margin: only just)."""
    eye = (stand.x, stand.floor + EYE, stand.z)
    chest = (x, height, z)
    return not any(ray_hits_box(eye, chest, b, margin) for b in level.boxes)


def spread(candidates, count, seed):
    """Farthest-point picks, starting from the candidate nearest `seed`."""
    if not candidates:
        return []
    first = min(candidates, key=lambda p: (p[0] - seed[0]) ** 2 + (p[1] - seed[1]) ** 2)
    picked = [first]
    while len(picked) < count:
        rest = [c for c in candidates if c not in picked]
        if not rest:
            break
        best = max(rest, key=lambda c: min((c[0] - p[0]) ** 2 + (c[1] - p[1]) ** 2 for p in picked))
        picked.append(best)
    return picked


def free_points(level, stand):
    tx, tz = stand.target
    cand = []
    step = 1.5
    n = int(stand.radius / step)
    for i in range(-n, n + 1):
        for j in range(-n, n + 1):
            x, z = tx + i * step, tz + j * step
            if (x - tx) ** 2 + (z - tz) ** 2 > stand.radius ** 2:
                continue
            if math.hypot(x - stand.x, z - stand.z) < 10:
                continue
            if clear_at(level, x, z) and visible(level, stand, x, z):
                cand.append((round(x, 2), round(z, 2)))
    pts = spread(cand, FREE_COUNT, (tx, tz))
    if len(pts) < 6:
        raise SystemExit("map%d: only %d free points near %s" % (level.number, len(pts), stand.target))
    return pts


def hide_points(level, stand):
    tx, tz = stand.target
    cand = []
    for b in level.boxes:
        # Only low cover: behind a house or a tall wall a gangster could never be shot again.
        if not b.cover or b.h > LOW_COVER:
            continue
        if math.hypot(b.x - tx, b.z - tz) > stand.radius + 6:
            continue
        dx, dz = b.x - stand.x, b.z - stand.z
        d = math.hypot(dx, dz)
        if d < 8:
            continue
        ux, uz = dx / d, dz / d
        # Past the box's far face along the line from the stand point.
        reach = abs(ux) * b.sx / 2 + abs(uz) * b.sz / 2 + 1.0
        x, z = round(b.x + ux * reach, 2), round(b.z + uz * reach, 2)
        # Hidden low down, but the head stays in sight: a hider must still be shootable. Seen
        # from a roof no low cover hides anyone; there the spot only hugs the cover.
        low_hidden = stand.up or not visible(level, stand, x, z, CROUCH, -0.1)
        if clear_at(level, x, z, 0.9) and low_hidden and visible(level, stand, x, z, HEAD, 0.05):
            cand.append((x, z))
    pts = spread(cand, HIDE_COUNT, (tx, tz))
    if len(pts) < 2:
        raise SystemExit("map%d: only %d hide points near %s" % (level.number, len(pts), stand.target))
    return pts


def wave_points(level, stand):
    """The wave missions' groups, read by every mode but the sniper's: free points in sight of the
    first stand point, and hiding points behind its low cover, padded with the farther free points
    so that every group has five or more."""
    free = free_points(level, stand)
    hide = hide_points(level, stand)
    if len(hide) < WAVE_MIN_POINTS:
        tx, tz = stand.target
        rest = sorted((p for p in free if p not in hide),
                      key=lambda p: -math.hypot(p[0] - tx, p[1] - tz))
        hide = hide + rest[:WAVE_MIN_POINTS - len(hide)]
    return free, hide


def hostage_points(level, stand, taken, start):
    """Hostage spots ("BombBreak"): open ground a short walk from where the player starts
    (`start`: x, floor, z), in sight of it, 5 m or more apart and clear of the gangsters' points.
    The stick walks about a metre a second and a level-one rescue has 50 s, so the spots lie
    within HOSTAGE_REACH of the start. On a roof stand the way to them is the drop."""
    sx, floor, sz = start
    reach = HOSTAGE_REACH_ROOF if floor > 0 else HOSTAGE_REACH
    eye = Stand(sx, sz, stand.target, floor=floor)
    cand = []
    for i in range(-18, 19):
        for j in range(-18, 19):
            x, z = round(sx + i * 1.5, 2), round(sz + j * 1.5, 2)
            d = math.hypot(x - sx, z - sz)
            if d < HOSTAGE_NEAR or d > reach:
                continue
            if not clear_at(level, x, z, 1.5) or not visible(level, eye, x, z, 0.8):
                continue
            if min((math.hypot(x - a, z - b) for a, b in taken), default=9) < 2.0:
                continue
            cand.append((x, z))
    pts = []
    for p in spread(cand, 40, stand.target):
        if all(math.hypot(p[0] - q[0], p[1] - q[1]) >= 5.0 for q in pts):
            pts.append(p)
        if len(pts) == HOSTAGE_COUNT:
            break
    if len(pts) < WAVE_MIN_POINTS:
        raise SystemExit("map%d: only %d hostage points" % (level.number, len(pts)))
    return pts


def bomb_spots(level, stand):
    """The bombs of the scene (every mode's): low and loose (not baked into the navigation mesh),
    beside and behind the first stand point, off every line it sees along; on map 1 one lies
    on the ground ahead of it, under the sight lines."""
    yaw = math.radians(yaw_to(stand.x, stand.z, *stand.target))
    fx, fz = math.sin(yaw), math.cos(yaw)
    rx, rz = fz, -fx
    spots = []
    if level.number == 1:
        # Far enough past the sandbags for the eye to see it over them.
        ahead = (stand.x + fx * BOMB_AHEAD, stand.z + fz * BOMB_AHEAD)
        if not visible(level, stand, ahead[0], ahead[1], 0.2, 0.1):
            raise SystemExit("map1: the bomb ahead is out of sight")
        spots.append((ahead[0], stand.floor, ahead[1]))
    beside = []
    for side, back in ((2.0, -1.5), (-2.0, -1.5), (0.0, -2.5), (3.0, -2.5), (-3.0, -2.5),
                       (1.5, 0.0), (-1.5, 0.0)):
        x, z = stand.x + rx * side + fx * back, stand.z + rz * side + fz * back
        if stand.up or clear_at(level, x, z, 0.4):
            beside.append((x, stand.floor, z))
    spots += beside[:2]
    return [(round(x, 2), round(y, 2), round(z, 2)) for x, y, z in spots]


def medical_point(level, stand):
    yaw = math.radians(yaw_to(stand.x, stand.z, *stand.target))
    fx, fz = math.sin(yaw), math.cos(yaw)
    rx, rz = fz, -fx
    # Up on a roof the pack lies just behind the player, clear of the edge it looks over.
    ahead = -0.8 if stand.up else 0.8
    for side in ((1.2, -1.2) if stand.up else (2.5, -2.5, 3.5, -3.5)):
        x, z = stand.x + rx * side + fx * ahead, stand.z + rz * side + fz * ahead
        if stand.up or clear_at(level, x, z, 0.4):
            return (round(x, 2), round(stand.floor + 0.25, 2), round(z, 2)), round(math.degrees(yaw) % 360, 1)
    raise SystemExit("map%d: no medical point by %s" % (level.number, (stand.x, stand.z)))


def crystal_spot(level, stand, free):
    """The zombie mission's crystal: open ground in sight of the stand point, well clear of the
    4 m within which a zombie turns from the crystal to the player, and short of the spawn
    points so that the zombies walk into view on their way to it."""
    tx, tz = stand.target
    dx, dz = tx - stand.x, tz - stand.z
    d = math.hypot(dx, dz)
    ux, uz = dx / d, dz / d
    # Nearest the stand first; a roof stand finds open ground only past its own house.
    reaches = [8.0, 9.0, 7.0, 10.0, 6.5, 11.0, 12.0] + [12.0 + k for k in range(1, int(d))]
    for reach in reaches:
        for side in (0.0, 1.5, -1.5, 3.0, -3.0):
            x = round(stand.x + ux * reach + uz * side, 2)
            z = round(stand.z + uz * reach - ux * side, 2)
            if min(math.hypot(x - a, z - b) for a, b in free) < 2.0:
                continue
            if clear_at(level, x, z, 1.0) and visible(level, stand, x, z):
                return x, z
    raise SystemExit("map%d: no crystal spot in sight of %s" % (level.number, (stand.x, stand.z)))


def walk_points(positions):
    """World positions of every free and hide point of the position groups."""
    out = []
    for pos in positions:
        for g in pos["children"][:2]:
            gx, gz = g["position"][0], g["position"][2]
            out.append({"position": [gx, 0, gz]})
            for c in g.get("children", []):
                out.append({"position": [gx + c["position"][0], 0, gz + c["position"][2]]})
    return out


def barrel_spot(level, stand, taken):
    """An explosive barrel in sight of the stand point among its gangsters' points."""
    tx, tz = stand.target
    best = None
    for i in range(-6, 7):
        for j in range(-6, 7):
            x, z = tx + i * 1.0, tz + j * 1.0
            if not clear_at(level, x, z, 1.0) or not visible(level, stand, x, z, 0.5):
                continue
            gap = min(math.hypot(x - a, z - b) for a, b in taken) if taken else 9
            if gap < 2.0:
                continue
            score = abs(gap - 3.0) + 0.1 * math.hypot(x - tx, z - tz)
            if best is None or score < best[0]:
                best = (score, (round(x, 2), round(z, 2)))
    return best[1] if best else None



def num(v):
    v = round(float(v), 3)
    return int(v) if v == int(v) else v


def vec(*v):
    return [num(x) for x in v]


def dump(value, indent=0):
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = ['%s  "%s": %s' % (pad, k, dump(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(isinstance(x, (int, float, str, bool)) or x is None for x in value) and \
                len(json.dumps(value)) < 80:
            return json.dumps(value, separators=(", ", ": "))
        items = [pad + "  " + dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dump(data) + "\n")


def box_object(b):
    return {
        "name": b.name,
        "tag": b.tag,
        "position": vec(b.x, b.y0 + b.h / 2, b.z),
        "components": [{"type": "BoxCollider", "size": vec(b.sx, b.h, b.sz), "isStatic": True}],
    }


def point(name, x, y, z, children=None, yaw=None):
    o = {"name": name, "position": vec(x, y, z)}
    if yaw is not None:
        o["rotation"] = vec(0, yaw, 0)
    if children:
        o["children"] = children
    return o


def group(name, pts, base_name):
    """The group object is the first point; the others are its children (local positions)."""
    gx, gz = pts[0]
    kids = [point("%s%d" % (base_name, i), x - gx, 0, z - gz) for i, (x, z) in enumerate(pts[1:], 1)]
    return point(name, gx, 0, gz, kids)


def level_scene(level, shared):
    n = level.number
    half = level.size / 2
    geometry = [box_object(Box("Ground", level.floor_tag, 0, 0, level.size, level.size, 1, -1))]
    wall = 0.6
    for name, x, z, sx, sz in (("WallNorth", 0, half, level.size, wall),
                               ("WallSouth", 0, -half, level.size, wall),
                               ("WallEast", half, 0, wall, level.size),
                               ("WallWest", -half, 0, wall, level.size)):
        geometry.append(box_object(Box(name, "Dirt", x, z, sx, sz, 5)))
    geometry += [box_object(b) for b in level.boxes]
    geometry.append({"name": "Sun", "rotation": [50, 30, 0],
                     "components": [{"type": "Light", "intensity": 1.1}]})

    positions = []
    stand_points = []
    stands = level.stands or [level.point_stand]
    for k, s in enumerate(stands):
        free = free_points(level, s)
        hide = hide_points(level, s)
        (mx, my, mz), myaw = medical_point(level, s)
        positions.append({"name": "Pos%d" % k, "children": [
            group("FreePoint", free, "Free"),
            group("HidePoint", hide, "Hide"),
            point("Medical", mx, my, mz, yaw=myaw),
        ]})
    props = []
    if exists("Props/ExplosiveBarrel"):
        taken = [(p["position"][0], p["position"][2]) for p in walk_points(positions)]
        for k, s in enumerate(stands[:3]):
            spot = barrel_spot(level, s, taken)
            if spot:
                taken.append(spot)
                props.append({"name": "Barrel%d" % len(props), "template": "Props/ExplosiveBarrel",
                              "position": vec(spot[0], 0.02, spot[1])})
    for k, s in enumerate(level.stands):
        stand_points.append(point("PlayerPos%d" % k, s.x, s.floor + STAND_Y, s.z,
                                  yaw=yaw_to(s.x, s.z, *s.target)))

    first = level.stands[0] if level.stands else level.point_stand
    wave_free, wave_hide = wave_points(level, first)
    wave_groups = [group("FreePoint", wave_free, "Free"), group("HidePoint", wave_hide, "Hide")]
    rig = level.rig_at or (first.x, first.floor, first.z)
    hostages = hostage_points(level, first, wave_free + wave_hide, rig)
    wave_groups.append(group("BombBreak", hostages, "Spot"))
    cx, cz = crystal_spot(level, first, wave_free)
    wave_groups.append(point("DestroyObjPos", cx, 0, cz))
    rig_yaw = yaw_to(rig[0], rig[2], *first.target)
    maps = [None] * 5
    maps[n - 1] = "Map%d" % n

    objects = [
        {"name": "Settings", "template": "Maps/MapSettings"},
        {"name": "Map%d" % n, "tag": "MAP", "children": geometry},
        {"name": "GenerateGangstersPoints", "tag": "GenerateGangstersPoints",
         "children": [{"name": "Map%d" % n, "children": positions + wave_groups}]},
        {"name": "PlayerPosition", "tag": "PlayerPosition",
         "children": [{"name": "Map%d" % n, "children": stand_points}] if stand_points else
         [{"name": "Map%d" % n}]},
        {"name": "Games", "template": "Maps/MissionSystems",
         "components": [game_res(level, shared, maps), move_r(shared), {"type": "GamePlayR"}]},
        # The menu scene's music dies with it: the start jingle, the pause and the end of a
        # mission play on the map scene's own.
        {"name": "AudioManager", "components": [{"type": "AudioManager"}]},
        {"name": "PlayerRig", "template": "Player/PlayerRig",
         "position": vec(rig[0], rig[1], rig[2]), "rotation": vec(0, rig_yaw, 0)},
    ]
    if exists("Gangsters/BreakBomb"):
        bombs = [{"name": "Bomb%d" % i, "template": "Gangsters/BreakBomb", "position": vec(*b)}
                 for i, b in enumerate(bomb_spots(level, first))]
        objects.append({"name": "Bombs", "children": bombs})
    if props:
        objects.insert(2, {"name": "Props", "children": props})
    taken = [(p["position"][0], p["position"][2]) for p in walk_points(positions)]
    taken += [(pos["children"][2]["position"][0], pos["children"][2]["position"][2])
              for pos in positions]
    taken += [(p["position"][0], p["position"][2]) for p in props]
    taken += [(s.x, s.z) for s in level.stands] + [(rig[0], rig[2])]
    taken += hostages + wave_free + wave_hide + [(cx, cz)]
    if exists("Gangsters/BreakBomb"):
        taken += [(b[0], b[2]) for b in bomb_spots(level, first)]
    spots = rig_spots(level, taken, sight_lines(level, positions, hostages, stands),
                      (first.x, first.z))
    objects += rig_objects(level, spots)
    objects += shared["screens"]
    objects += phone_receivers()
    return {"objects": objects}


def phone_receivers():
    """The objects the phone side names in its messages, as in the menu scene."""
    return [{"name": "AndroidRecMsg", "components": [{"type": "AndroidRecMsg"}]},
            {"name": "Purchase1", "components": [{"type": "Purchase1"}]}]


RIG_SPOTS = (("elevator", 1.4, 3.4), ("slider", 3.2, 0.4), ("edge", 1.2, 2.0),
             ("parts", 1.2, 1.0), ("decor", 1.5, 3.0))


def sight_lines(level, positions, hostages, stands):
    """Every line a stand point sees along: to its target and to its gangsters' points, and
    from the first stand to the wave and hostage points."""
    lines = []
    for k, s in enumerate(stands):
        eye = (s.x, s.floor + EYE, s.z)
        ends = [s.target]
        if k < len(positions):
            ends += [(p["position"][0], p["position"][2]) for p in walk_points([positions[k]])]
        if k == 0:
            ends += hostages
        for x, z in ends:
            lines.append((eye, (x, CHEST, z)))
            lines.append((eye, (x, HEAD, z)))
    return lines


def rig_spots(level, taken, lines, near):
    """Places of the moving platforms, the climb trigger, the loose parts and the decoration:
    on open ground, 3 m or more from every point and walk of the scene, and off every sight
    line; each as near `near` as that allows, the elevator first."""
    placed = {}
    half = level.size / 2 - 4
    cand = [(x * 1.0, z * 1.0) for x in range(-int(half), int(half) + 1)
            for z in range(-int(half), int(half) + 1)]
    cand.sort(key=lambda c: (math.hypot(c[0] - near[0], c[1] - near[1]), c))
    for name, reach, height in RIG_SPOTS:
        spot = None
        for x, z in cand:
            if math.hypot(x - near[0], z - near[1]) < 4.5:
                continue
            if not clear_at(level, x, z, reach + 0.8):
                continue
            if any(math.hypot(x - a, z - b) < reach + 3.0 for a, b in taken):
                continue
            if any(math.hypot(x - a, z - b) < reach + r + 2.0 for (a, b, r) in placed.values()):
                continue
            box = Box(name, "Dirt", x, z, 2 * reach, 2 * reach, height)
            if any(ray_hits_box(a, b, box, 0.5) for a, b in lines):
                continue
            spot = (x, z)
            break
        if spot is None:
            raise SystemExit("map%d: no room for the %s" % (level.number, name))
        placed[name] = (spot[0], spot[1], reach)
    return {k: (v[0], v[1]) for k, v in placed.items()}


def pulse(speed):
    """A colour layer that swings between two oranges once every 1 / speed seconds."""
    return {"mMotionProperty": 0, "mShaderProperty": "_TintColor", "mSpeed": speed,
            "mGradient": {"colorKeys": [[0, 1, 0.6, 0.2], [0.5, 1, 0.1, 0.05], [1, 1, 0.6, 0.2]],
                          "alphaKeys": [[0, 1], [1, 1]]}}


def rig_objects(level, spots):
    """The elevator with its crush trigger, the sliding platform (both on the moving-platform
    layer), the climb trigger, a template that frees its parts, and the decoration."""
    ex, ez = spots["elevator"]
    sx, sz = spots["slider"]
    cx, cz = spots["edge"]
    px, pz = spots["parts"]
    dx, dz = spots["decor"]
    top = 3.0
    elevator = {
        "name": "Elevator", "layer": "MovingPlatform", "position": vec(ex, top, ez),
        "components": [
            {"type": "BoxCollider", "size": [2.4, 0.2, 2.4]},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "MovingElevator", "pointB": "WorldRig/ElevatorBottom", "speed": 0.01}],
        # Deep under the deck and inside its edges: near the bottom it lies underground, so the
        # deck is walked onto and off; only what stands under a raised deck is caught.
        "children": [{"name": "CrushTrigger", "position": [0, -0.85, 0], "components": [
            {"type": "BoxCollider", "size": [2.0, 0.8, 2.0], "isTrigger": True},
            {"type": "ElevatorCrushCollider", "squishSnd": "Audio/squish"}]}]}
    slider = {
        "name": "SlidingPlatform", "layer": "MovingPlatform", "position": vec(sx, 0.1, sz),
        "components": [
            {"type": "BoxCollider", "size": [2, 0.2, 2]},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "MovingPlatform", "pointA": "WorldRig/SlideA", "pointB": "WorldRig/SlideB",
             "speed": 0.01}]}
    edge = {
        "name": "EdgeClimb", "position": vec(cx, 1, cz), "components": [
            {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": True},
            {"type": "EdgeClimbTriggerActivate", "triggerToActivate": "WorldRig/EdgeClimb/ClimbTrigger"}],
        "children": [{"name": "ClimbTrigger", "position": [0, 1, 0], "components": [
            {"type": "BoxCollider", "size": [2, 1, 0.6], "isTrigger": True, "enabled": False}]}]}
    material = {"name": "Decor Map%d" % level.number, "shader": "Unlit/Texture",
                "colors": {"_TintColor": [1, 0.6, 0.2, 1]}}
    scroll = {"mMotionProperty": 4, "mShaderProperty": "_MainTex", "mTextureMotionType": 0,
              "mSpeed": 0.2,
              "mAnimCurveX": {"keys": [[0, 0], [1, 1]], "preWrap": "loop", "postWrap": "loop"},
              "mAnimCurveY": {"keys": [[0, 0], [1, 0]]}}
    decor = {"name": "Decoration", "position": vec(dx, 0, dz), "children": [
        {"name": "Fan", "position": [0, 2.6, 0], "components": [
            {"type": "Renderer"}, {"type": "FanRotate1", "factor": 90}]},
        {"name": "Vent", "position": [1, 2.2, 0], "components": [
            {"type": "Renderer"}, {"type": "FanRotate2", "m_Speed": 120}]},
        {"name": "Turbine", "position": [-1, 2.2, 0], "components": [
            {"type": "Renderer"}, {"type": "FanRotate3", "m_Speed": 60},
            {"type": "Rotate1", "rotateSpeed": 30}]},
        {"name": "Banner", "position": [0, 1.6, 1], "components": [
            {"type": "Renderer", "materials": [material]},
            {"type": "MaterialMotion", "mLayers": [scroll]}]},
        {"name": "Beacon", "position": [0, 2.9, -1], "components": [
            {"type": "Renderer", "materials": [{"name": "Beacon Map%d" % level.number,
                                                "shader": "Particles/Additive",
                                                "colors": {"_TintColor": [1, 0.6, 0.2, 1]}}]},
            {"type": "MaterialMotion", "mLayers": [pulse(0.5)]}, {"type": "FM"}],
         "children": [{"name": "Halo", "components": [
             {"type": "Renderer"}, {"type": "BBFull", "_RotSpeed": 20}, {"type": "KeepPos"}]}]},
        {"name": "Tiles", "position": [0, 0.02, 0], "components": [
            {"type": "MeshFilter", "mesh": {"vertices": [[-1, 0, -1], [1, 0, -1], [1, 0, 1], [-1, 0, 1]],
                                            "uv": [[0, 0], [1, 0], [1, 1], [0, 1]]}},
            {"type": "Renderer"}, {"type": "ShiftUV", "random_U": True, "V_Offset": 0.5}]}]}
    return [{"name": "WorldRig", "children": [
        # At the bottom the deck lies flush with the ground, so it is walked onto.
        elevator, point("ElevatorBottom", ex, -0.08, ez), slider,
        point("SlideA", sx, 0.1, sz - 2.5), point("SlideB", sx, 0.1, sz + 2.5), edge,
        {"name": "LooseParts", "template": "Maps/LooseParts", "position": vec(px, 0, pz)},
        decor]}]


def game_res(level, shared, maps):
    c = {"type": "GameResR"}
    c.update(shared["res"])
    c["maps"] = maps
    c["skybox1"] = level.sky
    c["skybox2"] = level.sky
    return c


def move_r(shared):
    c = {"type": "MoveR"}
    c.update(shared["move"])
    return c


def sky(name, tint, ground, exposure):
    return {"name": name, "shader": "Skybox/Procedural",
            "floats": {"_Exposure": exposure, "_AtmosphereThickness": 1.0},
            "colors": {"_SkyTint": tint, "_GroundColor": ground}}



def crate(name, x, z, s=1.2):
    return Box(name, "Wood", x, z, s, s, s, cover=True)


def container(name, x, z, along="x", h=2.6):
    sx, sz = (6.0, 2.4) if along == "x" else (2.4, 6.0)
    return Box(name, "Metal", x, z, sx, sz, h, cover=True)


def car(name, x, z, along="x"):
    sx, sz = (4.4, 2.0) if along == "x" else (2.0, 4.4)
    return Box(name, "Metal", x, z, sx, sz, 1.5, cover=True)


def house(name, tag, x, z, sx, sz, h):
    return Box(name, tag, x, z, sx, sz, h, cover=True)


def sandbags(level):
    """A low sandbag wall in front of every stand point on the ground."""
    for k, s in enumerate(level.stands):
        if s.up:
            continue
        dx, dz = s.target[0] - s.x, s.target[1] - s.z
        if abs(dx) > abs(dz):
            sign = 1 if dx > 0 else -1
            b = Box("Sandbags%d" % k, "Dirt", s.x + sign * 1.6, s.z, 0.6, 3.0, 0.9)
        else:
            sign = 1 if dz > 0 else -1
            b = Box("Sandbags%d" % k, "Dirt", s.x, s.z + sign * 1.6, 3.0, 0.6, 0.9)
        level.boxes.append(b)


def map1():
    boxes = [
        house("BrickHouseA", "Dirt", -18, 14, 12, 10, 6),
        house("BrickHouseB", "Dirt", 17, 17, 10, 12, 7),
        house("IceStore", "Metal", 0, 29, 14, 6, 5),
        house("Shed", "Wood", -25, -18, 6, 8, 3.5),
        house("GuardHut", "Wood", 22, -16, 5, 5, 3),
        container("ContainerA", -3, 15),
        container("ContainerB", 27, -7, "z"),
        container("ContainerC", -28, 2, "z"),
        crate("CrateA", -7, 5), crate("CrateB", 5, 9), crate("CrateC", 9, 1),
        crate("CrateD", -11, -3), crate("CrateE", 1, -9), crate("CrateF", 13, -5),
        crate("CrateG", -14, 3), crate("CrateH", 7, -19), crate("CrateI", -8, -21),
        crate("CrateJ", 20, 8), crate("CrateK", -20, -5), crate("CrateL", -2, 22),
        crate("CrateM", -6, 27), crate("CrateN", -12, 22),
        Box("LowWallA", "Dirt", 10, 26, 6, 0.6, 1.2, cover=True),
        Box("LowWallB", "Dirt", -26, 24, 0.6, 6, 1.2, cover=True),
        Box("LowWallC", "Dirt", -4, -14, 5, 0.6, 1.2, cover=True),
        Box("IceBricksA", "Dirt", 27, 27, 3, 3, 2, cover=True),
        Box("IceBricksB", "Dirt", -14, 28, 3, 3, 2, cover=True),
        Box("MeltPool", "Water", -30, -32, 5, 4, 0.04),
    ]
    stands = [
        Stand(0, -34, (0, -10)),
        Stand(-34, -4, (-12, 0)),
        Stand(34, 4, (12, 2)),
        Stand(30, 34, (8, 20)),
        Stand(-33, 33, (-10, 24)),
    ]
    lv = Level(1, "Ice Brick", 80, "Dirt", boxes, stands,
               sky=sky("Sky Ice Brick", [0.78, 0.86, 0.96, 1], [0.85, 0.88, 0.92, 1], 1.2))
    sandbags(lv)
    return lv


def map2():
    boxes = [
        house("HouseA", "Dirt", -20, 20, 10, 8, 4.5),
        house("HouseB", "Dirt", -4, 26, 8, 8, 4),
        house("HouseC", "Dirt", 16, 22, 12, 8, 5),
        house("HouseD", "Dirt", 24, -6, 8, 10, 4),
        house("HouseE", "Dirt", -24, -14, 10, 8, 4),
        house("Hall", "Dirt", 0, 4, 10, 10, 7),
        Box("StallA", "Wood", -8, -8, 4, 2, 2.2, cover=True),
        Box("StallB", "Wood", 8, -10, 4, 2, 2.2, cover=True),
        Box("StallC", "Wood", 10, 12, 2, 4, 2.2, cover=True),
        car("WreckA", -14, 4), car("WreckB", 14, -24, "z"), car("WreckC", -30, 6),
        crate("CrateA", 4, -4), crate("CrateB", -6, 14), crate("CrateC", 20, 6),
        crate("CrateD", -16, -26), crate("CrateE", 6, 18), crate("CrateF", -26, 30),
        crate("CrateG", -4, -20), crate("CrateH", 22, 30), crate("CrateI", -18, -4),
        crate("CrateJ", -10, 9), crate("CrateK", 3, 12), crate("CrateL", 8, 15),
        Box("BarrelA", "Metal", -2, -16, 1, 1, 1.2, cover=True),
        Box("BarrelB", "Metal", 18, -14, 1, 1, 1.2, cover=True),
        Box("BarrelC", "Metal", 28, 12, 1, 1, 1.2, cover=True),
        Box("Well", "Dirt", -12, -12, 2, 2, 1, cover=True),
        # Shallow water, flush with the sand: it splashes underfoot and is walked through.
        Box("Oasis", "Water", 30, 28, 7, 5, 0.04),
    ]
    stands = [
        Stand(0, -40, (0, -14)),
        Stand(-40, 0, (-16, 2)),
        Stand(40, 0, (16, 4)),
        Stand(0, 40, (2, 14)),
        Stand(-38, -38, (-16, -18)),
    ]
    lv = Level(2, "Desert", 90, "Dirt", boxes, stands,
               sky=sky("Sky Desert", [0.95, 0.82, 0.62, 1], [0.8, 0.7, 0.5, 1], 1.4))
    sandbags(lv)
    return lv


def map3():
    boxes = []
    heights = {(-26, -26): 12, (0, -26): 14, (26, -26): 10, (-26, 0): 16, (26, 0): 12,
               (-26, 26): 10, (0, 26): 14, (26, 26): 16}
    names = {(-26, -26): "Tower", (0, -26): "BlockSouth", (26, -26): "BlockSouthEast",
             (-26, 0): "BlockWest", (26, 0): "BlockEast", (-26, 26): "BlockNorthWest",
             (0, 26): "BlockNorth", (26, 26): "BlockNorthEast"}
    for (x, z), h in heights.items():
        boxes.append(house(names[(x, z)], "Dirt", x, z, 16, 16, h))
    boxes += [
        Box("Fountain", "Dirt", 0, 0, 4, 4, 1, cover=True),
        Box("Kiosk", "Wood", 5, -5, 2, 2, 2.5, cover=True),
        Box("BarrierA", "Metal", 4, 4, 3, 0.5, 1, cover=True),
        Box("BarrierB", "Metal", -5, -3, 0.5, 3, 1, cover=True),
        car("CarA", -13, -10, "z"), car("CarB", 13, 8, "z"), car("CarC", -6, 13),
        car("CarD", 8, -13), car("CarE", 13, -32, "z"), car("CarF", 32, 13),
        car("CarG", -38, -17), car("CarH", -28, 38),
        Box("BusStop", "Metal", -15, 20, 1.2, 4, 2.5, cover=True),
        crate("CrateA", 15, 20), crate("CrateB", -15, -20), crate("CrateC", 20, -13),
        crate("CrateD", -20, 13), crate("CrateE", 3, 9),
        Box("BarrierC", "Metal", 10, -22, 3, 0.5, 1, cover=True),
        Box("BarrierD", "Metal", 16, -18, 3, 0.5, 1, cover=True),
        Box("BarrierE", "Metal", 22, 11, 0.5, 3, 1, cover=True),
        Box("BarrierF", "Metal", -21, -13, 0.5, 3, 1, cover=True),
        crate("CrateF", -16, -15), crate("CrateG", -11, -6),
        Box("BarrierG", "Metal", -11, 22, 3, 0.5, 1, cover=True),
    ]
    stands = [
        Stand(-19.5, -19.5, (0, 0), radius=12, floor=12, up=True),
        Stand(13, -46, (13, -16)),
        Stand(46, 13, (16, 13)),
        Stand(-46, -13, (-14, -10)),
        Stand(-13, 46, (-10, 14)),
    ]
    lv = Level(3, "City", 100, "Dirt", boxes, stands,
               sky=sky("Sky City", [0.6, 0.68, 0.8, 1], [0.45, 0.45, 0.5, 1], 1.0))
    sandbags(lv)
    return lv


def map4():
    boxes = []
    # The compound's mud walls, with a gate in the middle of each side.
    t = 0.8
    for name, x, z, sx, sz in (
            ("CompoundWallNW", -12, 22, 20, t), ("CompoundWallNE", 12, 22, 20, t),
            ("CompoundWallSW", -12, -22, 20, t), ("CompoundWallSE", 12, -22, 20, t),
            ("CompoundWallWN", -22, 12, t, 20), ("CompoundWallWS", -22, -12, t, 20),
            ("CompoundWallEN", 22, 12, t, 20), ("CompoundWallES", 22, -12, t, 20)):
        boxes.append(Box(name, "Dirt", x, z, sx, sz, 3.2, cover=True))
    boxes += [
        house("HouseNorth", "Dirt", -10, 12, 10, 8, 5),
        house("HouseEast", "Dirt", 12, 8, 8, 10, 6),
        house("Store", "Dirt", 8, -12, 8, 6, 4),
        Box("Well", "Dirt", 0, 0, 2, 2, 1, cover=True),
        Box("CartA", "Wood", -8, -6, 3, 1.6, 1.4, cover=True),
        crate("CrateA", -14, -14), crate("CrateB", 4, 6), crate("CrateC", -4, -14),
        house("HouseWest", "Dirt", -34, 10, 10, 12, 6),
        house("HouseFarEast", "Dirt", 34, -10, 10, 12, 6),
        Box("StallA", "Wood", -8, -31, 4, 2, 2.2, cover=True),
        Box("StallB", "Wood", 8, -33, 4, 2, 2.2, cover=True),
        Box("CartB", "Wood", 1, -28, 3, 1.6, 1.4, cover=True),
        crate("CrateH", -5, -26), crate("CrateI", 6, -25),
        car("WreckA", 24, 27), car("WreckB", 14, 30, "z"), crate("CrateJ", 17, 36),
        crate("CrateD", 30, 28), crate("CrateE", -28, -24), crate("CrateF", -22, -32),
        Box("BarrelA", "Metal", -32, -30, 1, 1, 1.2, cover=True),
        Box("CartC", "Wood", -24, -27, 3, 1.6, 1.4, cover=True), crate("CrateG", -30, -21),
        Box("HayStack", "Wood", 22, 39, 3, 2, 1.5, cover=True),
    ]
    stands = [
        Stand(0, -42, (0, -30)),
        Stand(-31, 10, (-6, 2), radius=12, floor=6, up=True),
        Stand(40, 36, (20, 32)),
        Stand(31, -10, (6, -2), radius=12, floor=6, up=True),
        Stand(-40, -38, (-26, -28)),
    ]
    lv = Level(4, "Kabul", 90, "Dirt", boxes, stands,
               sky=sky("Sky Kabul", [0.85, 0.78, 0.7, 1], [0.7, 0.62, 0.52, 1], 1.3))
    sandbags(lv)
    return lv


def map5():
    boxes = [
        container("StackA", -12, 8, "z", 5.2), container("StackB", 12, 10, "z", 5.2),
        container("StackC", 0, 20, "x", 5.2),
        # Low skids in the open yard, so a gangster behind one still shows his head.
        Box("SkidsA", "Wood", -6, -2, 4, 1.6, 1.3, cover=True),
        Box("SkidsB", "Wood", 8, -4, 4, 1.6, 1.3, cover=True),
        container("ContainerC", -18, -8, "z"), container("ContainerD", 20, -10, "z"),
        house("Warehouse", "Metal", 0, 30, 24, 6, 8),
        crate("CrateA", 2, 4), crate("CrateB", -2, 10), crate("CrateC", 16, 2),
        crate("CrateD", -16, 2), crate("CrateE", 4, -14), crate("CrateF", -8, -16),
        Box("PalletsA", "Wood", 24, 20, 2, 2, 1, cover=True),
        Box("PalletsB", "Wood", -24, 20, 2, 2, 1, cover=True),
    ]
    # No sniper stand points on this map: its missions use the point groups of position 0
    # and the rig's own place.
    lv = Level(5, "map5", 70, "Dirt", boxes, [],
               sky=sky("Sky Yard", [0.7, 0.75, 0.85, 1], [0.5, 0.5, 0.55, 1], 1.1),
               point_stand=Stand(0, -30, (0, -4)))
    lv.boxes.append(Box("Sandbags0", "Dirt", 0, -28.4, 3.0, 0.6, 0.9))
    lv.rig_at = (0, 0, -30)
    return lv


LEVELS = [map1, map2, map3, map4, map5]



def exists(path):
    return os.path.exists(os.path.join(ROOT, "resources", path + ".tpl.json"))


def first_existing(*paths):
    for p in paths:
        if exists(p):
            return p
    return None


SOUNDS = {
    "button": "button", "dryFire": "dryFire", "drinkMedical": "drinkMedical",
    "switchSlight": "switchSlight", "m4clipin": "m4clipin", "m4clipout": "m4clipout",
    "ak47Clipin": "ak47Clipin", "ak37Clipout": "ak37Clipout", "win": "win", "lost": "lost",
    "warning": "warning", "outStar": "outStar", "win1": "win1", "lost1": "lost1", "cBtn": "cBtn",
    "zExplosion": "zExplosion", "back": "back", "go": "go", "defuse": "defuse",
    "goodone": "goodone", "nextWave": "nextWave", "grenadeWarn": "grenadeWarn",
    "heart_beatSound": "heart_beat", "moneytake": "moneytake",
}
SOUND_LISTS = {
    "die": ["die1", "die2", "die3"], "m4shoot": ["m4shoot1", "m4shoot2"],
    "ak47Shoot": ["ak47shoot1", "ak47shoot2"], "hit": ["hit1", "hit2", "hit3"],
    "footStepClips": ["footstep1", "footstep2", "footstep3", "footstep4"],
    "nices": ["nice1", "nice2", "nice3"], "surroundings2": ["surroundings1", "surroundings2"],
    "helpmes": ["helpme1", "helpme2"], "thanks": ["thanks1", "thanks2"],
    "ambiences": ["ambience1", "ambience2"], "radio": ["radio1", "radio2", "radio3", "radio4"],
    "ricochets": ["ricochet1", "ricochet2", "ricochet3"],
}


def map_settings():
    return {"object": {"name": "Settings", "components": [
        {"type": "PhysicsSettings", "gravity": [0, -9.81, 0]},
        {"type": "NavMeshSettings", "cellSize": 0.3, "cellHeight": 0.2, "agentHeight": 1.9,
         "agentRadius": 0.4, "agentMaxClimb": 0.4, "agentMaxSlope": 45},
    ]}}


def mission_systems(parts):
    sounds = {"type": "GameSoundResPlayR"}
    sounds.update({k: "Audio/" + v for k, v in SOUNDS.items()})
    sounds.update({k: ["Audio/" + x for x in v] for k, v in SOUND_LISTS.items()})
    # The bootstrap and the scene's own template holder are added by each scene: the holder
    # names the scene's level, and the bootstrap needs the whole scene around it.
    # The ambience loops clips of the registry beside it.
    comps = [sounds, {"type": "GameSoundManagerPlay"}]
    if parts.get("EffectsManagerR"):
        comps.append({"type": "EffectsManagerR"})
    manager = {"type": "GangsterManagerS"}
    if parts.get("gangster"):
        manager["gangster"] = parts["gangster"]
    if parts.get("medical"):
        manager["medical"] = parts["medical"]
    comps.append(manager)
    # The wave missions' managers; each mode's dispatch starts only its own.
    if parts.get("terroristAK47") and parts.get("terroristM4"):
        comps.append({"type": "GangsterQModeManager", "gangsterAK47": [parts["terroristAK47"]],
                      "gangsterM4": [parts["terroristM4"]]})
    if parts.get("bombAK47") and parts.get("bombM4") and parts.get("bomb"):
        comps.append({"type": "BreakBombModeManager", "gangsterAK47": [parts["bombAK47"]],
                      "gangsterM4": [parts["bombM4"]], "bombPref": parts["bomb"]})
    if parts.get("guardAK47") and parts.get("guardM4") and parts.get("hostage"):
        comps.append({"type": "HostageRescueModeManager", "gangsterAK47": [parts["guardAK47"]],
                      "gangsterM4": [parts["guardM4"]], "hostagePref": parts["hostage"]})
    if parts.get("zombie1") and parts.get("zombie2") and parts.get("boss"):
        comps.append({"type": "ZombieQModeManager", "zombies1": [parts["zombie1"]],
                      "zombies2": [parts["zombie2"]], "bosss": [parts["boss"]],
                      "destroyEffect": parts.get("crystal")})
        comps.append({"type": "TargetCamera"})
        if parts.get("terroristAK47") and parts.get("terroristM4"):
            # The template order is the zombies' ZType order.
            comps.append({"type": "EliteQModeManager", "gangsterAK47": [parts["terroristAK47"]],
                          "gangsterM4": [parts["terroristM4"]],
                          "zombies": [parts["zombie1"], parts["zombie2"], parts["boss"]]})
    children = [{"name": "MuzzleFlash", "components": [
        {"type": "ParticleSystem", "duration": 0.05, "looping": False, "startLifetime": 0.05,
         "startSize": 0.3, "startSpeed": 0, "emissionRate": 0, "maxParticles": 4,
         "playOnCreate": False}]}]
    originals = []
    if parts.get("weapons"):
        originals.append({"name": "Weapons", "children": [
            {"name": w.split("/")[-1], "template": w} for w in parts["weapons"]]})
    if parts.get("decoy"):
        originals.append({"name": "Decoy", "template": parts["decoy"]})
    if originals:
        children.append({"name": "Originals", "active": False, "children": originals})
    return {"object": {"name": "Games", "tag": "Games", "components": comps, "children": children}}


def map_screens(parts):
    """The HUD, the result, pause, revive and loading screens and the dialogs of a mission."""
    children = [{"name": p.split("/")[-1], "template": p} for p in parts["screens"]]
    return {"object": {"name": "Screens", "children": children}}


def loose_parts():
    """A template whose root only groups its parts: it frees them into the scene when made."""
    return {"object": {"name": "LooseParts", "components": [
        {"type": "RemoveTemplateRoot", "children": ["LooseParts/Crate", "LooseParts/Plank"]}],
        "children": [
            {"name": "Crate", "position": [0, 0.3, 0],
             "components": [{"type": "BoxCollider", "size": [0.6, 0.6, 0.6]}]},
            {"name": "Plank", "position": [0.8, 0.05, 0], "rotation": [0, 30, 0],
             "components": [{"type": "BoxCollider", "size": [1.6, 0.1, 0.3]}]}]}}


def discover():
    parts = {}
    parts["gangster"] = first_existing("Gangsters/SniperGangster")
    parts["terroristAK47"] = first_existing("Gangsters/TerroristAK47")
    parts["terroristM4"] = first_existing("Gangsters/TerroristM4")
    parts["guardAK47"] = first_existing("Gangsters/TerroristForResuedHostageAK47")
    parts["guardM4"] = first_existing("Gangsters/TerroristForResuedHostageM4")
    parts["hostage"] = first_existing("Gangsters/Hostage")
    parts["bombAK47"] = first_existing("Gangsters/TerroristForBreakBombAK47")
    parts["bombM4"] = first_existing("Gangsters/TerroristForBreakBombM4")
    parts["bomb"] = first_existing("Gangsters/BreakBomb")
    parts["zombie1"] = first_existing("Zombies/Zombie1")
    parts["zombie2"] = first_existing("Zombies/Zombie2")
    parts["boss"] = first_existing("Zombies/Boss")
    parts["crystal"] = first_existing("Zombies/Crystal")
    parts["medical"] = first_existing("Gangsters/MedicalPack", "Props/MedicalPack", "Props/Medical")
    parts["decoy"] = first_existing("Props/Egg", "Props/Decoy")
    parts["EffectsManagerR"] = True
    # One weapon object per record of the weapon table, in gun order: "Weapons/<gun + 1>_<name>".
    weapons = []
    folder = os.path.join(ROOT, "resources", "Weapons")
    for f in os.listdir(folder) if os.path.isdir(folder) else []:
        stem = f[:-len(".tpl.json")] if f.endswith(".tpl.json") else ""
        if stem[:1].isdigit():
            weapons.append((int(stem.split("_")[0]), "Weapons/" + stem))
    weapons.sort()
    parts["weapons"] = [w for _, w in weapons]
    res = {"fireEffect": "Games/MuzzleFlash"}
    if parts["weapons"]:
        res["weapons"] = ["Games/Originals/Weapons/" + w.split("/")[-1] for w in parts["weapons"]]
    if parts["decoy"]:
        res["decoy"] = "Games/Originals/Decoy"
    for field, names in (
            ("hitWallEffect", ["Effects/HitWallEffect", "Effects/HitWall"]),
            ("bloodOutEffectGreen", ["Effects/BloodOutEffectGreen", "Effects/BloodGreen"]),
            ("bloodOutEffectRed", ["Effects/BloodOutEffectRed", "Effects/BloodRed"]),
            ("playerbloodOutEffect", ["Effects/PlayerBloodOutEffect", "Effects/BloodRed"]),
            ("zombieDieExplosion", ["Effects/ZombieDieExplosion"]),
            ("lineEf", ["Effects/LineEf", "Effects/Tracer", "Effects/BulletTracer"]),
            ("bombalone", ["Props/Bombalone", "Props/Grenade", "Props/ThrownGrenade"])):
        p = first_existing(*names)
        if p:
            res[field] = p
    parts["screens"] = [p for p in ("UI/Hud", "UI/OverUI", "UI/PauseUI", "UI/ContinueUI",
                                    "UI/LoadingPanel", "Menu/MissionDialogs") if exists(p)]
    # The in-mission offers, the weapon panel and trial, the tutorial and the newcomer gift.
    parts["screens"] += [p for p in ("UI/TJWpUI", "UI/GrenadeUI", "UI/MedicalUI", "UI/FreeMOrGUI",
                                     "UI/WeaponShop", "UI/TryWpUI", "UI/GuidePlay",
                                     "UI/NewPGiftUI") if exists(p)]
    # The stick and the crosshair live in the HUD; the scene's stick reader points at them.
    move = {}
    if exists("UI/Hud"):
        hud = "Screens/Hud/"
        move = {"leftJoystick": hud + "StickCanvas/Stick", "joyStickBg": hud + "StickCanvas/StickBg",
                "joyStick": hud + "StickCanvas/Stick", "arm": hud + "ArmCanvas/Arm"}
    screens = [{"name": "Screens", "template": "Maps/MapScreens"}]
    return parts, {"res": res, "move": move, "screens": screens}


def main():
    parts, shared = discover()
    res = os.path.join(ROOT, "resources", "Maps")
    write(os.path.join(res, "MapSettings.tpl.json"), map_settings())
    write(os.path.join(res, "MissionSystems.tpl.json"), mission_systems(parts))
    write(os.path.join(res, "MapScreens.tpl.json"), map_screens(parts))
    write(os.path.join(res, "LooseParts.tpl.json"), loose_parts())
    for make in LEVELS:
        lv = make()
        write(os.path.join(ROOT, "scenes", "map%d.scene.json" % lv.number), level_scene(lv, shared))
        print("map%d: %d boxes" % (lv.number, len(lv.boxes)))


if __name__ == "__main__":
    main()
