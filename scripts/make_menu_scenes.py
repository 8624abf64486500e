#!/usr/bin/env python3
"""Writes the scenes of the two further menu families, "armory" and "older_menu", and the atlas
their pictures are sized by.

Usage: scripts/make_menu_scenes.py [CONTENT_DIR]   (default: the checkout's content/)

Both scenes are laid out for the authored 800x480 screen. Each screen's buttons call its
handler through the button's own click binding; the armory's buttons also carry the click
router's component, which records the pressed name that the armory's handlers read. The toast
line and the menu sound registry are copied from the menu scene, so every scene shows and plays
them alike.
"""
import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "content")

ATLAS = "MenuArt"
GUN_SPRITES = ["rpg", "scar", "hk121", "m4pro", "p90", "rpd", "aug", "sl8g", "blt", "m134",
               "akmspro", "m4a1", "m40a5", "wa2000", "mp5", "m134gold", "m249", "as50", "ak47",
               "awp", "m16", "deserteagle", "cz83", "bomb"]


def dump(v, ind=0):
    """JSON in the layout of the checked-in scenes: numbers lists on one line."""
    sp = "  " * ind
    if isinstance(v, dict):
        if not v:
            return "{}"
        items = [sp + "  " + json.dumps(k) + ": " + dump(x, ind + 1) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + sp + "}"
    if isinstance(v, list):
        if not v:
            return "[]"
        if all(isinstance(x, (int, float)) and not isinstance(x, bool) for x in v):
            return "[" + ", ".join(json.dumps(x) for x in v) + "]"
        return "[\n" + ",\n".join(sp + "  " + dump(x, ind + 1) for x in v) + "\n" + sp + "]"
    return json.dumps(v, ensure_ascii=False)


class Node:
    """One scene object; `path` is what reference fields name it by."""

    def __init__(self, name, parent=None, pos=(0, 0), active=True):
        self.name, self.parent = name, parent
        self.data = {"name": name}
        if not active:
            self.data["active"] = False
        self.data["position"] = [pos[0], pos[1], 0]
        self.comps, self.kids = [], []
        if parent:
            parent.kids.append(self)

    @property
    def path(self):
        return (self.parent.path + "/" if self.parent else "") + self.name

    def add(self, type_, **fields):
        c = {"type": type_}
        c.update(fields)
        self.comps.append(c)
        return self

    def child(self, name, pos=(0, 0), active=True):
        return Node(name, self, pos, active)

    def json(self):
        d = dict(self.data)
        if self.comps:
            d["components"] = self.comps
        if self.kids:
            d["children"] = [k.json() for k in self.kids]
        return d


def panel(parent, name, depth, active=True, mask=False):
    p = parent.child(name, active=active).add("Panel", depth=depth)
    if mask:
        # Takes every touch the dialog's own buttons do not.
        p.child("Mask").add("Widget", width=800, height=480, depth=0).add("HitBox")
    return p


def label(parent, name, text="", pos=(0, 0), w=200, h=30, depth=5, active=True):
    return parent.child(name, pos, active).add("Label", text=text, width=w, height=h, depth=depth)


def sprite(parent, name, sprite_name, pos=(0, 0), w=100, h=40, depth=3, active=True, atlas=None,
           **extra):
    fields = {"spriteName": sprite_name, "width": w, "height": h, "depth": depth}
    if atlas:
        fields["atlas"] = atlas
    fields.update(extra)
    return parent.child(name, pos, active).add("Sprite", **fields)


def button(parent, name, handler, method="OnClick", pos=(0, 0), w=110, h=36, text=None,
           router=False, active=True, sprite_name="button", depth=4):
    b = sprite(parent, name, sprite_name, pos, w, h, depth, active)
    b.add("Button", onClick=[{"target": handler, "method": method}])
    if router:
        b.add("BtnClick")
    if text is not None:
        label(b, "Text", text, w=w - 10, h=h - 8, depth=depth + 1)
    return b


def slider(parent, name, handler, method, pos=(0, 0), w=300):
    s = sprite(parent, name, "slider", pos, w, 24, 4)
    fields = {}
    if handler:
        fields["onChange"] = [{"target": handler, "method": method}]
    s.add("Slider", **fields)
    return s


def progress(parent, name, pos=(0, -200), active=False):
    return sprite(parent, name, "bar", pos, 500, 20, 60, active).add("ProgressBar")


def shared_objects(content):
    """The menu scene's toast line and sound registry, unchanged."""
    with open(os.path.join(content, "scenes", "UI2.scene.json")) as f:
        menu = json.load(f)

    def find(o, name):
        if o.get("name") == name:
            return o
        for c in o.get("children", []):
            r = find(c, name)
            if r:
                return r
        return None

    sounds = next(o for o in menu["objects"] if o.get("name") == "GameSoundRes")
    toast = next(find(o, "Toast") for o in menu["objects"] if find(o, "Toast"))
    return sounds, toast


def dialogs(root):
    """What purchases and rewards open: the item-received and no-coins dialogs."""
    return [{"template": "Menu/GetMsgDialog"}, {"template": "Menu/NoCoinsDialog"}]


def scene(content, build_ui):
    sounds, toast = shared_objects(content)
    root = Node("UI Root").add("WidgetRoot").add("PanelAll")
    build_ui(root)
    ui = root.json()
    ui["children"].append(toast)
    ui["children"].extend(dialogs(root))
    return {"objects": [sounds, {"name": "AudioManager", "components": [{"type": "AudioManager"}]},
                        ui]}


# --- older menu set ---------------------------------------------------------------------------


def older_menu(root):
    menu_h = "UI Root/MenuScreen"
    store_h = "UI Root/StoreScreen"
    info_h = "UI Root/LevelInfoScreen"
    exit_h = "UI Root/ExitScreen"

    menu = panel(root, "MenuFps1", 2)
    sprite(menu, "Bg", "menubg", w=800, h=480, depth=0)
    label(menu, "Title", "Vantorel", (0, 180), 300, 50)
    for i, (name, text) in enumerate([("PlayBtn", "Play"), ("ShopBtn", "Shop"),
                                      ("SettingBtn", "Settings"), ("ShareBtn", "Share"),
                                      ("RateBtn", "Rate"), ("MoreBtn", "More"),
                                      ("ExitBtn", "Exit")]):
        button(menu, name, menu_h, pos=(0, 110 - 45 * i), w=150, text=text)

    store = panel(root, "StoreFps1", 3)
    sprite(store, "Bg", "storebg", w=800, h=480, depth=0)
    label(store, "Coins", "0", (300, 210), 150)
    tabs = [("LevelBtn", "Levels"), ("weaponBtn", "Weapons"), ("ShopBtn", "Shop"),
            ("rankBtn", "Rank"), ("SettingBtn", "Settings")]
    marks = []
    for i, (name, text) in enumerate(tabs):
        b = button(store, name, store_h, pos=(-330 + 120 * i, 210), w=110, text=text)
        marks.append(sprite(b, "Selected", "tabmark", w=110, h=6, depth=6).path)
    button(store, "ExitBtn", store_h, pos=(380, 210), w=40, text="X")
    button(store, "CoinsBtn", store_h, pos=(190, 210), w=40, text="+")

    # The level tab.
    lv = store.child("LevelTab")
    mode_marks = []
    for i, (name, text) in enumerate([("01CompetitiveBtn", "Competitive"),
                                      ("02BreakBombBtn", "Bomb"),
                                      ("03RescueHostageBtn", "Hostages")]):
        b = button(lv, name, store_h, pos=(-320, 150 - 50 * i), w=130, text=text)
        mode_marks.append(sprite(b, "Selected", "modemark", w=130, h=40, depth=3,
                                 active=False).path)
    label(lv, "ModeDesc", "", (0, 160), 300)
    map_marks = []
    for n in range(1, 6):
        b = button(lv, "mission0%d" % n, store_h, pos=(-380 + 75 * (n - 1) + 280, 115), w=70,
                   text="Map %d" % n)
        map_marks.append(sprite(b, "Selected", "mapmark", w=70, h=36, depth=3,
                                active=False).path)
        lock = sprite(b, "lock COIN", "lock", w=30, h=30, depth=6, active=False)
        label(lock, "Result", "", (0, -20), 60, 20, 7)
    grid = lv.child("Levels")
    for i in range(1, 10):
        r, c = divmod(i - 1, 3)
        cell = button(grid, "Level%d" % i, store_h, pos=(-90 + 90 * c, 50 - 60 * r), w=80, h=50,
                      sprite_name="cell")
        sprite(cell, "Background", "cellbg", w=80, h=50, depth=3)
        label(cell, "Num1", str(i), w=40, h=24, depth=6)
        for s in range(1, 4):
            sprite(cell, "Stars%d" % s, "star", (-25 + 25 * (s - 1), -18), 18, 18, 7, False)
    lr = lv.child("LR")
    button(lr, "PreBtn", store_h, pos=(-200, -10), w=50, text="<")
    button(lr, "NextBtn", store_h, pos=(200, -10), w=50, text=">")
    gai = lv.child("GangsterAndAiSet")
    label(gai, "Title", "Enemies", (-60, 60), 120)
    button(gai, "Reduce", store_h, pos=(-60, 20), w=40, text="-")
    label(gai, "ECount", "2", (0, 20), 40)
    button(gai, "Add", store_h, pos=(60, 20), w=40, text="+")
    label(gai, "AiTitle", "AI", (-200, -40), 60)
    slider(gai, "AiSlider", store_h, "AiSliderChange", (0, -40))
    button(lv, "PlayBtn", store_h, pos=(300, -150), w=140, text="Play")
    bar = progress(lv, "Progress")

    # The weapon tab: the gun on show and one entry per gun of the table.
    wp = store.child("WeaponTab", active=False)
    label(wp, "WpName", "", (150, 160))
    sprite(wp, "Weapon", "1AK47", (150, 100), 200, 80, 4, atlas=ATLAS)
    label(wp, "Power", "", (150, 40))
    label(wp, "Frate", "", (150, 10))
    label(wp, "Clips", "", (150, -20))
    label(wp, "Price", "", (150, -50))
    button(wp, "BuyBtn", store_h, pos=(80, -100), text="Buy")
    clip = button(wp, "BuyClipBtn", store_h, pos=(80, -140), text="Clips x5")
    label(clip, "ClipPrice", "", (0, -24), 80, 20, 6)
    button(wp, "EquipBtn", store_h, pos=(220, -100), text="Equip")
    sprite(wp, "Equip", "equipped", (220, -100), 100, 30, 5)
    entries = []
    for k, spr in enumerate(GUN_SPRITES[:23]):
        r, c = divmod(k, 3)
        e = button(wp, "WeaponW%d" % (k + 1), store_h, pos=(-350 + 85 * c, 170 - 30 * r), w=80,
                   h=26)
        label(e, "Name", "", w=70, h=20, depth=6)
        price_group = e.child("Price", (30, 0))
        label(price_group, "Price", "", w=40, h=16, depth=6)
        sprite(e, "lock", "frame", w=80, h=26, depth=5, active=False)
        entries.append(e.path)

    shop = store.child("ShopTab", active=False)
    button(shop, "FreeCoinsBtn", store_h, pos=(-100, 0), w=160, text="Free coins")
    button(shop, "WVFreeCoinsBtn", store_h, pos=(100, 0), w=160, text="Watch for coins")
    button(shop, "DHModeBtn", store_h, pos=(-100, -60), w=160, text="Modes")
    button(shop, "ACBtn", store_h, pos=(100, -60), w=160, text="Achievements")

    rank = store.child("RankTab", active=False)
    columns = {}
    for col, (group, x) in enumerate([("LevelModes", -200), ("HostageModes", 0),
                                      ("CustomModes", 200)]):
        label(rank, group, group, (x, 150), 150)
        columns[group] = [label(rank, "%s%d" % (group, k + 1), "", (x, 100 - 40 * k), 100).path
                          for k in range(4)]

    st = store.child("SetTab", active=False)
    slider(st, "Sensitivity", store_h, "SensitivityChange", (0, 120))
    label(st, "SensitivityValue", "", (0, 150), 300)
    slider(st, "SmoothSpeed", store_h, "SmoothSpeedChange", (0, 40))
    label(st, "SmoothSpeedLabel", "", (0, 70), 300)
    label(st, "Defense", "", (0, -20), 300)
    inp = label(st, "Input", "", (-60, -80), 120)
    inp.add("InputField")
    button(st, "Upgrade", store_h, pos=(80, -80), text="Buy defence")

    info = panel(root, "LevelInfoFps1", 20, mask=True)
    sprite(info, "Bg", "dialogbg", w=500, h=320, depth=1)
    label(info, "Task", "", (0, 60), 300)
    label(info, "Task2", "", (0, 20), 300)
    button(info, "PlayBtn", info_h, pos=(80, -100), text="Play")
    button(info, "CloseBtn", info_h, pos=(-80, -100), text="Close")
    info_bar = progress(info, "Progress", (0, -150))

    ex = panel(root, "ExitFps1", 30, active=False, mask=True)
    sprite(ex, "Bg", "dialogbg", w=400, h=240, depth=1)
    label(ex, "Question", "Leave the game?", (0, 60), 300)
    for i, name in enumerate(["Exit", "Rate", "Close"]):
        button(ex, name, exit_h, pos=(-120 + 120 * i, -60), text=name)

    root.child("MenuScreen").add("MenuFps1", menuFps1=menu.path)
    root.child("StoreScreen").add(
        "StoreFps1", storeFps1=store.path, wpFps1=wp.path, shopFps1=shop.path, setFps1=st.path,
        mapFps1=lv.path, rankFps1=rank.path, wpBtn=store.path + "/weaponBtn",
        shopBtn=store.path + "/ShopBtn", setBtn=store.path + "/SettingBtn",
        mapBtn=store.path + "/LevelBtn", rankBtn=store.path + "/rankBtn", selectedTab=marks,
        coins=store.path + "/Coins", maps=map_marks, selectModes=mode_marks,
        wpName=wp.path + "/WpName", weapon=wp.path + "/Weapon", power=wp.path + "/Power",
        frate=wp.path + "/Frate", price=wp.path + "/Price", buyBtn=wp.path + "/BuyBtn",
        buyClipBtn=clip.path, clipPrice=clip.path + "/ClipPrice", equipBtn=wp.path + "/EquipBtn",
        equip=wp.path + "/Equip", clips=wp.path + "/Clips", wpList=entries,
        smoothSpeedSlider=st.path + "/SmoothSpeed", smoothSpeedLabel=st.path + "/SmoothSpeedLabel",
        sensitivity=st.path + "/Sensitivity", sensitivityValue=st.path + "/SensitivityValue",
        defense=st.path + "/Defense", input=inp.path, levelModes=columns["LevelModes"],
        customModes=columns["CustomModes"], hostageModes=columns["HostageModes"],
        wVFreeCoinsBtn=shop.path + "/WVFreeCoinsBtn", level=grid.path, lr=lr.path,
        gangsterAndAiSet=gai.path, modeDesc=lv.path + "/ModeDesc", eCount=gai.path + "/ECount",
        eAiSlider=gai.path + "/AiSlider", slider=bar.path)
    root.child("LevelInfoScreen").add("LevelInfoFps1", levelInfo=info.path,
                                      task=info.path + "/Task", task2=info.path + "/Task2",
                                      slider=info_bar.path)
    root.child("ExitScreen").add("ExitFps1", exitFps1=ex.path)


def atlas():
    sprites = {"1AK47": [256, 96], "ak47_gold": [256, 96]}
    for name in GUN_SPRITES:
        sprites[name] = [256, 96 if name not in ("deserteagle", "cz83", "bomb") else 128]
    for name in ["competive", "zombie 1", "elite", "LevelLock", "LevelNormal", "NULL"]:
        sprites[name] = [96, 96]
    for n in range(1, 6):
        sprites["map%d" % n] = [300, 180]
    return {"sprites": sprites}


def write(path, data):
    with open(path, "w") as f:
        f.write(dump(data) + "\n")


def main():
    write(os.path.join(ROOT, "resources", ATLAS + ".atlas.json"), atlas())
    write(os.path.join(ROOT, "scenes", "older_menu.scene.json"), scene(ROOT, older_menu))


if __name__ == "__main__":
    main()
