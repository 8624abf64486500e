#!/usr/bin/env python3
"""Writes the self-promotion canvases and widgets under content/resources/SelfAds/.

Run from the repository root after changing a layout; the output is committed.
"""
import json
import os

OUT = os.path.join("content", "resources", "SelfAds")


def rect(size, pos=(0, 0), anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def stretch():
    return rect((0, 0), anchor_min=(0, 0), anchor_max=(1, 1))


def image(color, sprite=None):
    c = {"type": "UiImage", "color": list(color)}
    if sprite:
        c["spriteName"] = sprite
    return c


def node(name, components, children=(), active=True):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def text(name, size, pos, value, font=18):
    return node(name, [rect(size, pos), {"type": "UiText", "text": value, "fontSize": font}])


def button(name, size, pos, color, children=()):
    return node(name, [rect(size, pos), image(color), {"type": "UiButton"}], children)


def picture(name, size, pos=(0, 0), sprite=None):
    return node(name, [rect(size, pos), image((1, 1, 1, 1), sprite)])


def icon_button(pos):
    return button("BtnSelfAd", (96, 96), pos, (1, 1, 1, 0),
                  [picture("ImgIcon", (88, 88), sprite="DefaultIcon")])


def card(name, size, pos, default):
    return button(name, size, pos, (1, 1, 1, 1),
                  [picture("Img", (size[0] - 8, size[1] - 8), sprite=default)])


def canvas(name, sort_order, reference, children):
    return {"object": node(name, [
        {"type": "Canvas", "sortOrder": sort_order, "referenceResolution": list(reference)},
        stretch(), image((0, 0, 0, 0))], children)}


def more_panel(name, vertical):
    card_size = (300, 180) if vertical else (340, 200)
    first, second = ((0, 120), (0, -90)) if vertical else ((-180, 20), (180, 20))
    return node(name, [stretch(), image((0, 0, 0, 0.75))], [
        node("ImgBg", [rect((360, 560) if vertical else (760, 400)), image((0.15, 0.15, 0.2, 1))], [
            text("TxtTitle", (300, 40), (0, 240) if vertical else (0, 170), "More Games", 24),
            card("BtnGame1", card_size, first, "DefaultImage1"),
            card("BtnGame2", card_size, second, "DefaultImage2"),
            button("BtnExit", (160, 48), (0, -240) if vertical else (0, -160), (0.8, 0.2, 0.2, 1),
                   [text("Text", (150, 40), (0, 0), "Exit", 20)]),
        ]),
        icon_button((-120, -250) if vertical else (-320, -160)),
        button("BtnClose", (56, 56), (150, 260) if vertical else (360, 180), (0.3, 0.3, 0.3, 1),
               [text("Text", (50, 50), (0, 0), "X", 24)]),
    ], active=False)


def full_panel(name, vertical):
    card_size = (320, 200) if vertical else (340, 220)
    first, second = ((0, 120), (0, -110)) if vertical else ((-180, 0), (180, 0))
    return node(name, [stretch(), image((0, 0, 0, 0.9))], [
        node("ImgBg", [rect((360, 520) if vertical else (760, 300)), image((0.1, 0.1, 0.15, 1))], [
            card("BtnGame1", card_size, first, "DefaultImage1"),
            card("BtnGame2", card_size, second, "DefaultImage2"),
        ]),
        icon_button((-120, -260) if vertical else (-340, -190)),
        node("ImgCountDown", [rect((64, 64), (150, 280) if vertical else (360, 200)),
                              image((0, 0, 0, 0.5))], [
            node("ImgCountDownBg", [rect((60, 60)), image((0.3, 0.3, 0.3, 1))], [
                node("ImgCountDown", [rect((56, 56)), image((1, 0.8, 0.2, 1))]),
            ]),
            text("TxtCountDown", (56, 56), (0, 0), "5", 24),
        ]),
        button("BtnClose", (56, 56), (150, 280) if vertical else (360, 200), (0.3, 0.3, 0.3, 1),
               [text("Text", (50, 50), (0, 0), "X", 24)]),
        node("CloseDisable", [rect((56, 56), (150, 280) if vertical else (360, 200)),
                              image((0.3, 0.3, 0.3, 0.6))]),
        node("ImgConfirmWindow", [stretch(), image((0, 0, 0, 0.6))], [
            node("ImgBg", [rect((320, 200)), image((1, 1, 1, 1))], [
                text("TxtTips", (300, 80), (0, 40), "Close now and lose the reward?", 18),
                button("BtnResume", (120, 48), (-70, -50), (0.2, 0.6, 0.3, 1),
                       [text("Text", (110, 40), (0, 0), "Resume", 18)]),
                button("BtnClose", (120, 48), (70, -50), (0.6, 0.2, 0.2, 1),
                       [text("Text", (110, 40), (0, 0), "Close", 18)]),
            ]),
        ]),
    ], active=False)


def center_panel(name, vertical):
    size = (320, 420) if vertical else (420, 360)
    return node(name, [stretch(), image((0, 0, 0, 0.75))], [
        button("BtnGame1", size, (0, 0), (1, 1, 1, 1), [
            picture("Img", (size[0] - 20, size[1] - 140), (0, 50), "DefaultImage1"),
            picture("ImgIcon", (80, 80), (-size[0] / 2 + 60, -size[1] / 2 + 60), "DefaultIcon"),
            text("TxtName", (200, 40), (40, -size[1] / 2 + 60), "", 20),
            button("BtnClose", (48, 48), (size[0] / 2 - 24, size[1] / 2 - 24), (0.3, 0.3, 0.3, 1),
                   [text("Text", (44, 44), (0, 0), "X", 22)]),
        ]),
    ], active=False)


def banner_canvas(name):
    return canvas(name, 90, (800, 480), [node("Panel", [stretch()])])


def widget(name, size, with_name, sprite):
    children = [picture("ImgIcon", (size[1] - 8, size[1] - 8) if with_name else (size[0] - 8, size[1] - 8),
                        (-size[0] / 2 + size[1] / 2, 0) if with_name else (0, 0), sprite)]
    if with_name:
        children.append(text("TxtName", (size[0] - size[1] - 8, size[1] - 8),
                             (size[1] / 2, 0), "", 18))
    return {"object": node(name, [rect(size), image((1, 1, 1, 1)), {"type": "UiButton"}], children)}


def texture(color, size=64):
    return {"width": size, "height": size, "color": list(color)}


def write(path, data):
    full = os.path.join(OUT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def main():
    for suffix, vertical, ref in (("H", False, (800, 480)), ("V", True, (480, 800))):
        orient = "Vertical" if vertical else "Horizontal"
        write(f"MoreAdsCanvas{suffix}.tpl.json",
              canvas(f"MoreAdsCanvas{suffix}", 110, ref, [more_panel(f"MoreSelfAdsPanel{orient}", vertical)]))
        write(f"FullAdsCanvas{suffix}.tpl.json",
              canvas(f"FullAdsCanvas{suffix}", 115, ref, [
                  full_panel(f"FullSelfAdsPanel{orient}", vertical),
                  center_panel(f"FullCenterSelfAdsPanel{orient}", vertical)]))
        write(f"BannerSelfAdsCanvas{suffix}.tpl.json", banner_canvas(f"BannerSelfAdsCanvas{suffix}"))
    write("BtnIconSelfAds.tpl.json", widget("BtnIconSelfAds", (96, 96), False, "DefaultIcon"))
    write("BtnBannerSelfAds1.tpl.json", widget("BtnBannerSelfAds1", (320, 50), True, "DefaultIcon"))
    write("BtnBannerSelfAds2.tpl.json", widget("BtnBannerSelfAds2", (300, 250), True, "DefaultImage1"))
    textures = {
        "DefaultIcon": (200, 200, 210, 255), "DefaultImage1": (60, 90, 140, 255),
        "DefaultImage2": (140, 70, 60, 255), "IconHarbourRun": (40, 160, 200, 255),
        "ImageHarbourRun": (30, 120, 170, 255), "IconSkyForge": (220, 150, 40, 255),
        "ImageSkyForge": (180, 110, 30, 255), "IconMossLantern": (70, 170, 90, 255),
        "ImageMossLantern": (50, 130, 70, 255),
    }
    for name, color in textures.items():
        write(f"Image/{name}.texture.json", texture(color))


if __name__ == "__main__":
    main()
