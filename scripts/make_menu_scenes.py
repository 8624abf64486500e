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


# --- armory set -------------------------------------------------------------------------------


def armory(root):
    H = "UI Root/Screens/"
    header_h, frame_h, mode_h = H + "Common", H + "AESWComm", H + "Mode"
    weapon_h, equip_h, shop_h, attr_h = H + "Weapon", H + "Equip", H + "Shop", H + "Attribute"
    over_h, map_h, level_h, info_h = H + "Recommand", H + "Map", H + "Level", H + "LevelInfo"
    tj_h, up_h, set_h, kefu_h = H + "UpgradeTj", H + "Upgrade", H + "Setting", H + "KeFu"

    def rbutton(parent, name, handler, method, **kw):
        return button(parent, name, handler, method, router=True, **kw)

    head = panel(root, "Header", 10)
    label(head, "Coins", "0", (250, 215), 150)
    label(head, "Mode", "Mode", (-250, 215), 120)
    sprite(head, "ModeSprite", "competive", (-330, 215), 40, 40, 6, atlas=ATLAS)
    rbutton(head, "SwitchMode", header_h, "CommonBtnResponse", pos=(-150, 215), w=120,
            text="Mode")
    rbutton(head, "BeginButtom", header_h, "CommonBtnResponse", pos=(330, -205), w=120,
            text="Next")

    # The mode screen.
    mode = panel(root, "ModeUI", 12, mask=True)
    sprite(mode, "Bg", "modebg", w=800, h=400, depth=1)
    markers = {}
    for i, (name, text, value) in enumerate([("competivebtn", "Competitive", 0),
                                             ("zombiebtn", "Zombie", 1),
                                             ("elitebtn", "Elite", 2)]):
        b = rbutton(mode, name, mode_h, "ModeBtnResponse", pos=(-220 + 220 * i, 40), w=180,
                    h=160, text=text)
        markers[value] = sprite(b, "Selected", "modemark", w=190, h=170, depth=3,
                                active=False).path
    rbutton(mode, "BeginButtom", mode_h, "ModeBtnResponse", pos=(0, -140), w=160, text="Go")

    # The armory frame and its four tabs.
    frame = panel(root, "AESWComm", 5)
    sprite(frame, "Bg", "armorybg", w=800, h=400, depth=0)
    tab_buttons, pitch = [], []
    for i, (name, text) in enumerate([("0Weapon", "Weapons"), ("1Equip", "Equipment"),
                                      ("2Shop", "Packs"), ("3Nature", "Attributes")]):
        b = rbutton(frame, name, frame_h, "AESWCommBtnResponse", pos=(-330, 140 - 50 * i),
                    w=120, text=text)
        tab_buttons.append(b.path)
        pitch.append(sprite(b, "Pitch", "tabpitch", w=120, h=36, depth=3, active=False).path)
    tab_ef = sprite(frame, "TabEf", "tabef", w=130, h=40, depth=7)
    for i, name in enumerate(["Set", "Exit", "FeedBack", "KeFu", "BackButton"]):
        rbutton(frame, name, frame_h, "AESWCommBtnResponse", pos=(-330, -80 - 30 * i), w=100,
                h=26, text=name)

    wp = frame.child("WeaponPanel", active=False)
    wlist = wp.child("List", (-150, 120))
    row = rbutton(wlist, "WeaponRow", weapon_h, "WeaponBtnResponse", w=150, h=70,
                  sprite_name="row")
    sprite(row, "GunSprite", "ak47", w=120, h=45, depth=6, atlas=ATLAS)
    wscroll = wlist.child("Scroll").add("ScrollView")
    type_sprites = []
    for i, name in enumerate(["0All", "1HeavyWeapon", "2Pace", "3Scatter", "4Snipe",
                              "5HandGun", "6MainGun", "7SubGun"]):
        b = rbutton(wp, name, weapon_h, "WeaponBtnResponse", pos=(-220 + 62 * i, 175), w=58,
                    h=26, text=name[1:])
        type_sprites.append(b.path)
    det = wp.child("Detail", (180, 0))
    for i, name in enumerate(["Damage", "WpName", "FRate", "Reload", "ClipCapacity",
                              "ClipSize"]):
        label(det, name, "", (0, 150 - 28 * i), 200, 24)
    sel = sprite(det, "SelectedWp", "ak47_gold", (0, -40), 256, 96, 5, atlas=ATLAS)
    lv_marks = [sprite(det, "LV%d" % (k + 1), "lv", (-80 + 40 * k, -100), 30, 12, 5).path
                for k in range(5)]
    sprite(det, "AttackSlider", "bar", (0, -118), 200, 12, 5).add("ProgressBar")
    unlock = det.child("UnlockGroup", (-60, -150))
    label(unlock, "UnlockPrice", "", (0, 0), 80, 24)
    rbutton(unlock, "UnLockGold", weapon_h, "WeaponBtnResponse", pos=(0, -30), w=90,
            text="Unlock")
    up = det.child("UpgradeGroup", (60, -150))
    label(up, "UpgradeTo", "", (0, 22), 140, 20)
    label(up, "UpgradePrice", "", (0, 0), 80, 20)
    label(up, "MaxedLv", "", (0, 0), 160, 20)
    rbutton(up, "Upgrade", weapon_h, "WeaponBtnResponse", pos=(0, -28), w=90, text="Upgrade")
    equip_btn = rbutton(det, "Equip", weapon_h, "WeaponBtnResponse", pos=(-150, -195), w=90,
                        text="Equip")
    equiped = sprite(det, "Equiped", "equipped", (-150, -195), 90, 30, 5)
    rbutton(det, "ClipSprite", weapon_h, "WeaponBtnResponse", pos=(160, 10), w=90,
            text="Clips")
    effect = wp.child("UpgradeEf", active=False)
    effect.add("ParticleSystem", duration=0.5, looping=False, startLifetime=0.5)
    effect.add("DestroyEffect", duration=1)

    eq = frame.child("EquipPanel", active=False)
    for i, name in enumerate(["0Glove", "1Bulletproof", "2Item1", "3Item2", "4Item3",
                              "5MainWeapon", "6SubWeapon"]):
        rbutton(eq, name, equip_h, "EuipeBtnResponse", pos=(-220 + 75 * i, 175), w=70, h=26,
                text=name[1:])
    items = eq.child("Items", (-120, 120))
    item = items.child("PropItem")
    sprite(item, "Bg", "row", w=300, h=90, depth=3)
    sprite(item, "Mine", "prop", (-120, 0), 50, 50, 5)
    for i, name in enumerate(["Num", "Title", "desc", "price", "buycount", "equip"]):
        label(item, name, "", (-40 + 40 * (i % 3), 25 - 40 * (i // 3)), 80, 20, 6)
    rbutton(item, "ButtonBuy", equip_h, "EuipeBtnResponse", pos=(110, 20), w=60, h=30,
            text="Buy")
    rbutton(item, "ButtonEquip", equip_h, "EuipeBtnResponse", pos=(110, -20), w=60, h=30,
            text="Equip")
    slots = []
    for k in range(7):
        s_ = eq.child("Slot%d" % k, (250, 150 - 50 * k))
        sprite(s_, "prop", "prop", w=40, h=40, depth=5)
        if k < 5:
            label(s_, "Label", "None", w=60, h=20, depth=6)
        slots.append(s_.path)

    sh = frame.child("ShopPanel", active=False)
    for n in range(1, 5):
        rbutton(sh, "buy%d" % n, shop_h, "ShopBtnResponse", pos=(-150 + 110 * (n - 1), 0),
                w=100, h=120, text="Pack %d" % n)

    at = frame.child("AttributePanel", active=False)
    for i, name in enumerate(["CMode", "ZMode", "EMode", "Level"]):
        label(at, name, "", (0, 140 - 40 * i), 300)
    sprite(at, "Defense", "bar", (0, -40), 300, 16, 5).add("ProgressBar")
    rbutton(at, "UpgradeDefense", attr_h, "AttributeBtnResponse", pos=(0, -90), w=160,
            text="Upgrade defence")

    # The loadout overview.
    ov = panel(root, "RecommandEquiped", 6)
    sprite(ov, "Bg", "armorybg", w=800, h=400, depth=0)
    sprite(ov, "MainGun", "ak47_gold", (-200, 120), 256, 96, 4, atlas=ATLAS)
    sprite(ov, "SubGun", "deserteagle", (-200, 20), 128, 64, 4, atlas=ATLAS)
    offer = ov.child("Offer", (200, 100))
    sprite(offer, "RecommandGun", "ak47", w=256, h=96, depth=4, atlas=ATLAS)
    label(offer, "RecommandGunName", "", (0, -60), 150)
    price = label(offer, "RecommandGunPrice", "", (0, -85), 100)
    sprite(price, "coin", "coin", (60, 0), 20, 20, 6, active=False)
    rbutton(offer, "UnlockGold", over_h, "RecommandEquipedResponse", pos=(0, -120), w=100,
            text="Buy")
    prop_items = []
    for k in range(5):
        holder = ov.child("Item%d" % (k + 1), (-300 + 120 * k, -110))
        it = holder.child("Prop")
        label(it, "no", "None", w=60, h=20, depth=5)
        label(it, "Num", "", (0, -25), 40, 20, 6)
        sprite(it, "prop", "prop", w=40, h=40, depth=5)
        rbutton(holder, "Add", over_h, "RecommandEquipedResponse", pos=(40, 30), w=30, h=30,
                text="+")
        prop_items.append(it.path)
    rbutton(ov, "Replace1", over_h, "RecommandEquipedResponse", pos=(-60, 120), w=80, h=30,
            text="Change")
    rbutton(ov, "Replace2", over_h, "RecommandEquipedResponse", pos=(-60, 20), w=80, h=30,
            text="Change")
    rbutton(ov, "BackBottom", over_h, "RecommandEquipedResponse", pos=(-330, -205), w=100,
            text="Back")

    # The map screen.
    mp = panel(root, "MapUI", 6)
    sprite(mp, "Bg", "armorybg", w=800, h=400, depth=0)
    sprite(mp, "Map", "map1", (80, 40), 300, 180, 4, atlas=ATLAS, fillAmount=1)
    lock = mp.child("Lock", (80, -80))
    label(lock, "UnLockDesc", "Locked", w=200)
    for n in range(1, 6):
        rbutton(mp, "%dMap" % n, map_h, "MapBtnResponse", pos=(-330, 140 - 50 * (n - 1)),
                w=100, text="Map %d" % n)
    rbutton(mp, "BackBtn", map_h, "MapBtnResponse", pos=(-330, -205), w=100, text="Back")

    # The zombie levels and their briefing.
    lvp = panel(root, "LevelUI", 7)
    sprite(lvp, "Bg", "armorybg", w=800, h=400, depth=0)
    pages = lvp.child("Pages", (0, 40))
    pages.add("Grid", cellWidth=0, cellHeight=130)
    page = pages.child("MapSprite")
    for k in range(1, 8):
        cell = page.child("Level%d" % k, (-300 + 100 * (k - 1), 0))
        label(cell, "LevelNum", str(k), (0, 30), 40, 20, 7)
        rbutton(cell, "LevelSprite", level_h, "LevelBtnResponse", w=80, h=80,
                sprite_name="LevelNormal")
        trough = cell.child("StarTrough", (0, -45))
        for i, star in enumerate(["StarLeft", "StarMid", "StarRight"]):
            sprite(trough, star, "star", (-20 + 20 * i, 0), 16, 16, 7, active=False)
    marker = sprite(pages, "Selected", "levelselected", w=90, h=90, depth=8)
    rbutton(lvp, "BackSprite", level_h, "LevelBtnResponse", pos=(-330, -205), w=100,
            text="Back")
    info = panel(root, "LevelInfoUI", 15, mask=True)
    sprite(info, "Bg", "dialogbg", w=420, h=300, depth=1)
    info.add("TweenScale", **{"from": [0.8, 0.8, 1], "to": [1, 1, 1], "duration": 0.2})
    label(info, "Title", "", (0, 110), 300)
    for i, name in enumerate(["Task1", "Task2", "Task3"]):
        label(info, name, "", (0, 60 - 35 * i), 300)
    rbutton(info, "Start", info_h, "LevelSelectedBtnResponse", pos=(80, -110), text="Start")
    rbutton(info, "Close", info_h, "LevelSelectedBtnResponse", pos=(-80, -110), text="Close")

    # The pre-mission dialog and the attribute tab's upgrade dialog.
    def hold_parts(dlg, handler, method, ok_parent):
        label(dlg, "LeftDefenseV", "", (-100, 40), 60)
        label(dlg, "RightDefenseV", "", (100, 40), 60)
        sprite(dlg, "DefenseSlider", "bar", (0, 0), 260, 16, 5).add("ProgressBar")
        label(dlg, "NeedCoins", "", (0, -30), 120)
        label(dlg, "Nd", "", (0, -55), 320)
        label(dlg, "TjUpgradeTo", "", (0, 80), 320)
        rbutton(dlg, "UpgradeHold", handler, method, pos=(0, -90), w=140,
                text="Hold to upgrade").add("UpgradeBtnClick")
        rbutton(ok_parent, "OK", handler, method, pos=(0, -155), w=100, text="OK")

    tj = panel(root, "UpgradeTjUI", 20, mask=True)
    sprite(tj, "Bg", "dialogbg", w=600, h=360, depth=1)
    tj.add("TweenScale", **{"from": [0.8, 0.8, 1], "to": [1, 1, 1], "duration": 0.2})
    tjo = tj.child("TjObj", (0, 120))
    gun_group = tjo.child("Gun")
    label(gun_group, "GunName", "", (-120, 0), 150)
    sprite(tjo, "GunSprite", "ak47_gold", (60, 0), 256, 96, 5, atlas=ATLAS)
    label(tjo, "Price", "", (220, 0), 120)
    upo = tj.child("UpgradeObj", (0, -20))
    # "OK" stays when the upgrade part hides: it takes the player on to the mission.
    hold_parts(upo, tj_h, "UpgradeDefenseTjBtnResponse", tj)
    ug = panel(root, "UpgradeUI", 21, mask=True)
    sprite(ug, "Bg", "dialogbg", w=500, h=320, depth=1)
    ug.add("TweenScale", **{"from": [0.8, 0.8, 1], "to": [1, 1, 1], "duration": 0.2})
    hold_parts(ug, up_h, "QUpgradeDefenseBtnResponse", ug)

    # Side dialogs and the loading screen.
    st = panel(root, "SettingUI", 25, mask=True)
    sprite(st, "Bg", "dialogbg", w=400, h=260, depth=1)
    st.add("TweenScale", **{"from": [0.8, 0.8, 1], "to": [1, 1, 1], "duration": 0.2})
    rbutton(st, "MOn", set_h, "SettingBtnResponse", pos=(-60, 60), w=80, text="Sound on")
    rbutton(st, "MOff", set_h, "SettingBtnResponse", pos=(60, 60), w=80, text="Sound off")
    slider(st, "Sensitivity", None, None, (0, 0), 260)
    rbutton(st, "OK", set_h, "SettingBtnResponse", pos=(0, -80), w=100, text="OK")
    kf = panel(root, "KeFu", 25, mask=True)
    label(kf, "Text", "Contact us", (0, 40), 300)
    rbutton(kf, "OK", kefu_h, "KeFuBtnResponse", pos=(0, -60), w=100, text="OK")
    gc = panel(root, "GCountAndAi", 25, mask=True)
    label(gc, "ECount", "2", (0, 40), 60)
    slider(gc, "EAiSlider", None, None, (0, 0), 260)
    pr = panel(root, "ProgressUI", 40, mask=True)
    label(pr, "Text", "Loading...", (0, 30), 300)
    sprite(pr, "Slider", "bar", (0, -20), 500, 20, 5).add("ProgressBar")

    sc = root.child("Screens")
    sc.child("Common").add("CommonUI", coins=head.path + "/Coins", mode=head.path + "/Mode",
                           modeSprite=head.path + "/ModeSprite")
    sc.child("Weapon").add(
        "WeaponUI", weaponObj=wp.path, wpParent=wlist.path, weapon=row.path,
        uiScrollView=wscroll.path, damage=det.path + "/Damage", wpName=det.path + "/WpName",
        fRate=det.path + "/FRate", reload=det.path + "/Reload",
        clipCapacity=det.path + "/ClipCapacity", clipSize=det.path + "/ClipSize",
        unlockPrice=unlock.path + "/UnlockPrice", equipBtn=equip_btn.path, equip=equiped.path,
        lvs=lv_marks, upgradeTo=up.path + "/UpgradeTo", upgradePrice=up.path + "/UpgradePrice",
        maxedLv=up.path + "/MaxedLv", selectedWp=sel.path, wpTypeSprites=type_sprites,
        upgradeEf=effect.path, attackSlider=det.path + "/AttackSlider")
    sc.child("Equip").add("EquipUI", equipObj=eq.path, propItemTran=item.path, equipProps=slots)
    sc.child("Shop").add("ShopUI", shopObj=sh.path)
    sc.child("Attribute").add("AttributeUI", attributeObj=at.path, cmode=at.path + "/CMode",
                              zmode=at.path + "/ZMode", emode=at.path + "/EMode",
                              level=at.path + "/Level", defense=at.path + "/Defense")
    sc.child("Recommand").add(
        "RecommandEquiped", recommandEquipedObj=ov.path,
        recommandGun=offer.path + "/RecommandGun",
        recommandGunName=offer.path + "/RecommandGunName", recommandGunPrice=price.path,
        mainGun=ov.path + "/MainGun", subGun=ov.path + "/SubGun", props=prop_items)
    sc.child("Map").add("MapUI", mapUI=mp.path, map=mp.path + "/Map",
                        unLockDesc=lock.path + "/UnLockDesc")
    sc.child("Level").add("LevelUI", levelUI=lvp.path, mapSprite=page.path, uiGrid=pages.path,
                          selected=marker.path)
    sc.child("LevelInfo").add("LevelInfoUI", levelSelectedUI=info.path,
                              task1=info.path + "/Task1", task2=info.path + "/Task2",
                              task3=info.path + "/Task3", bgScale=info.path,
                              title=info.path + "/Title")
    sc.child("UpgradeTj").add(
        "UpgradeTjUI", upgradeTjUI=tj.path, tjObj=tjo.path, upgradeObj=upo.path, ts=tj.path,
        gunName=gun_group.path + "/GunName", gunSprite=tjo.path + "/GunSprite",
        price=tjo.path + "/Price", leftDefenseV=upo.path + "/LeftDefenseV",
        rightDefenseV=upo.path + "/RightDefenseV", defenseSlider=upo.path + "/DefenseSlider",
        needCoins=upo.path + "/NeedCoins", nd=upo.path + "/Nd",
        tjUpgradeTo=upo.path + "/TjUpgradeTo")
    sc.child("Upgrade").add(
        "UpgradeUI", upgradeUI=ug.path, ts=ug.path, leftDefenseV=ug.path + "/LeftDefenseV",
        rightDefenseV=ug.path + "/RightDefenseV", defenseSlider=ug.path + "/DefenseSlider",
        needCoins=ug.path + "/NeedCoins", nd=ug.path + "/Nd",
        tjUpgradeTo=ug.path + "/TjUpgradeTo")
    sc.child("Setting").add("SettingUI", settingUI=st.path, soundOn=st.path + "/MOn",
                            soundOff=st.path + "/MOff", sensitivity=st.path + "/Sensitivity",
                            ts=st.path)
    sc.child("KeFu").add("KeFu", keFuObj=kf.path)
    sc.child("GCountAndAi").add("GCountAndAiUI", settingGCAIUI=gc.path,
                                eCount=gc.path + "/ECount", eAiSlider=gc.path + "/EAiSlider")
    sc.child("Progress").add("ProgressUI", progressUI=pr.path, slider=pr.path + "/Slider")
    # The shop and the frame come last: the frame opens its weapon tab when it is created,
    # after the tabs have registered.
    sc.child("Mode").add("ModeUI", modeUI=mode.path,
                         selecteds=[markers[0], markers[1], markers[2]])
    sc.child("AESWComm").add("AESWComm", aeswObj=frame.path, pitchSprites=pitch, tabs=tab_buttons,
                             tabEf=tab_ef.path)
    sc.child("Tween").add("MapTween")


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
    write(os.path.join(ROOT, "scenes", "armory.scene.json"), scene(ROOT, armory))


if __name__ == "__main__":
    main()
