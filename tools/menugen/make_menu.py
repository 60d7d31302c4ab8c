#!/usr/bin/env python3
"""Writes the menu scene (assets/Scenes/Menu.json) and the area pictures it shows
(assets/Sprites/Menu/*.png).

Run from the repository root:  python3 tools/menugen/make_menu.py
The output is committed; rerun after changing the tables below, and after a play scene of an area
is added: an area whose scene exists gets its play button, the others say they are coming soon.

The menu is laid out for a 1280 x 720 canvas. From back to front: a 3D pitch behind a tint, the
wallet, the title and the three menu buttons (areas, store, achievements) that the intro animates
in, the settings button with the game-services account's two buttons below it, the blur veil, then
the screens opened over the menu (area selection, one screen per area with its 40 checkpoint
buttons, settings), the notice that says why a tap did nothing, the makers' splash and the
transition screen on top. The store and the game-services account's achievements and
leaderboards screens are templates of their own with their own canvases; the account fills and
shows its two when asked, from the menu's achievements button as from its own.
"""
import json
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
# Where the scene and pictures go (the check of the generated content points it elsewhere).
OUT = ROOT

# Areas in scenario order: scene name, owned-flag key (also the caption's text key), price in
# coins, and the colours of its picture (sky, far, ground).
AREAS = [
    ("Campinho", "AreaCampinho", 0, ((0.55, 0.78, 0.95), (0.25, 0.55, 0.22), (0.32, 0.62, 0.25))),
    ("Beach", "AreaPraia", 1500, ((0.45, 0.75, 0.98), (0.10, 0.45, 0.75), (0.93, 0.83, 0.58))),
    ("Suburbio", "AreaSuburbio", 4000, ((0.85, 0.70, 0.55), (0.55, 0.45, 0.42), (0.45, 0.47, 0.45))),
    ("Downtown", "AreaCidade", 8000, ((0.20, 0.22, 0.40), (0.30, 0.33, 0.45), (0.25, 0.25, 0.28))),
]
CHECKPOINTS = 40
GRID_COLUMNS = 10

WHITE = [1, 1, 1, 1]
ACCENT = [1.0, 0.62, 0.10, 1]      # the menu buttons
PANEL = [0.07, 0.10, 0.14, 0.97]   # screens opened over the menu
CHECKPOINT = [0.16, 0.55, 0.30, 1]  # checkpoint buttons
SHADE = [0, 0, 0, 0.55]


def ref(i):
    return {"ref": i}


def call(target, op, *args):
    c = {"target": ref(target), "call": op}
    if args:
        c["args"] = list(args)
    return c


def rect(anchor, pos, size, pivot=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos),
         "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def text(name, value=None, key=None, size=28, anchor=(0.5, 0.5), pos=(0, 0), box=(400, 50),
         bold=False, color=WHITE, align=1, id_=None, active=True, fill=False):
    comp = {"type": "Text", "text": value or "", "fontSize": size, "bold": bold, "alignment": align,
            "color": color}
    comp.update(FULL if fill else rect(anchor, pos, box))
    node = {"name": name, "components": [comp]}
    if key:
        node["components"].append({"type": "TextTranslator", "key": key})
    if id_:
        node["id"] = id_
    if not active:
        node["active"] = False
    return node


def button(name, caption_key=None, caption=None, anchor=(0.5, 0.5), pos=(0, 0), size=(380, 80),
           color=ACCENT, on_click=(), id_=None, radius=None, font=34, extra=(), children=()):
    comp = {"type": "Button", "color": color, "onClick": list(on_click),
            "cornerRadius": size[1] / 2 if radius is None else radius}
    comp.update(rect(anchor, pos, size))
    node = {"name": name, "components": [comp] + list(extra),
            "children": [text("Caption", caption, caption_key, size=font, bold=True, fill=True)]
            + list(children)}
    if id_:
        node["id"] = id_
    return node


def screen(name, id_, children, panel=PANEL):
    """A full-screen screen over the menu: it takes the clicks meant for what lies below."""
    return {"name": name, "id": id_, "active": False,
            "components": [dict({"type": "Image", "color": panel}, **FULL),
                           {"type": "ActiveSwitch"}],
            "children": children}


def back_button(on_click, name="Back"):
    return button(name, "voltar", anchor=(0, 1), pos=(130, -56), size=(200, 64),
                  color=[0.25, 0.28, 0.33, 1], font=26, on_click=on_click)


def sound():
    return call("menu", "SoundsPlay.playButtonSound")


def leave_for_play():
    """What every button that starts a run does before its load."""
    return [call("menu", "SoundController.playChute"), call("menu", "MenuManager.GoToLevel")]


def menu_button(index, name, key, y, opens=None, blur=True, on_click=None):
    anim = {"type": "UiAnimation", "states": [
        {"parameter": "Fade", "alpha": 0, "offset": [-520, 0], "seconds": 0},
        {"parameter": "Start", "alpha": 1, "offset": [24, 0], "seconds": 0.45},
        {"parameter": "End", "alpha": 1, "offset": [0, 0], "seconds": 0.3}]}
    return button(name, key, pos=(0, y), id_="menuButton%d" % index,
                  extra=[{"type": "Animator", "controller": "MenuButton"}, anim],
                  on_click=[sound()]
                  + ([call("menu", "AnimationMenu.animBlurBackgroundNow")] if blur else [])
                  + (on_click if on_click else [call(opens, "ActiveSwitch.Show")]))


def area_selection():
    kids = [text("Header", key="escolhaarea", size=44, bold=True, anchor=(0.5, 1), pos=(0, -60),
                 box=(800, 60))]
    for i, (_, key, _, _) in enumerate(AREAS):
        x = (i - 1.5) * 290
        strip = {"name": "Strip", "components": [dict(
            {"type": "Image", "color": SHADE, "raycastTarget": False, "cornerRadius": 12},
            **rect((0.5, 0), (0, 0), (260, 64), pivot=(0.5, 0)))],
            "children": [text("Caption", id_="areaCaption%d" % i, size=28, bold=True,
                              fill=True)]}
        # The closed look is the button's own picture; owning the area swaps in the open one.
        # A tap on a locked area says why it does not open.
        btn = {"name": "Area%d" % i, "id": "areaButton%d" % i,
               "components": [dict({"type": "Button", "color": [1, 1, 1, 1], "cornerRadius": 12,
                                    "sprite": {"asset": "Sprites/Menu/%sClosed.png" % key},
                                    "disabledColor": [0.8, 0.8, 0.8, 1],
                                    "onClick": [sound()]}, **rect((0.5, 0.5), (x, 20), (260, 320))),
                              {"type": "DisabledButtonNotice", "notice": ref("notice"),
                               "key": "areabloqueada"}],
               "children": [strip]}
        kids.append(btn)
    kids.append(button("Continue", "continuar", anchor=(0.5, 0), pos=(0, 80), size=(420, 80),
                       on_click=[sound()] + leave_for_play()
                       + [call("menu", "SceneLoadController.loadSavedLevel")]))
    kids.append(back_button([sound(), call("areaSelect", "ActiveSwitch.Hide"),
                             call("menu", "AnimationMenu.animRevertBlurBackground")]))
    return screen("AreaSelect", "areaSelect", kids)


def area_screen(index):
    scene, key, _, _ = AREAS[index]
    has_scene = os.path.exists(os.path.join(ROOT, "Scenes", scene + ".json"))
    sid = "areaScreen%d" % index
    kids = [text("Header", key=key, size=48, bold=True, anchor=(0.5, 1), pos=(0, -56),
                 box=(700, 64))]
    if has_scene:
        kids.append(button("Play", "jogar", anchor=(0.5, 1), pos=(0, -150), size=(360, 76),
                           on_click=[sound()] + leave_for_play()
                           + [call("menu", "SceneLoadController.loadPlayScene", scene)]))
        kids.append(text("Hint", key="escolhacheckpoint", size=24, anchor=(0.5, 1),
                         pos=(0, -222), box=(900, 36), color=[0.85, 0.9, 0.95, 1]))
    else:
        kids.append(text("ComingSoon", key="embreve", size=30, anchor=(0.5, 1), pos=(0, -160),
                         box=(900, 44), color=[1, 0.85, 0.5, 1]))
    grid = []
    for cp in range(CHECKPOINTS):
        col, row = cp % GRID_COLUMNS, cp // GRID_COLUMNS
        x = (col - (GRID_COLUMNS - 1) / 2) * 104
        y = 114 - row * 76
        grid.append(button("Checkpoint%d" % cp, caption=str(cp + 1), pos=(x, y), size=(92, 62),
                           color=CHECKPOINT, radius=10, font=26, id_="cp%d_%d" % (index, cp),
                           on_click=[sound()] + leave_for_play()
                           + [call("menu", "SceneLoadController.LoadCheckpoint%s" % scene, cp)]))
    kids.append({"name": "Checkpoints", "components": [dict(
        {"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": False},
        **rect((0.5, 0.5), (0, -40), (1100, 340)))], "children": grid})
    kids.append(text("NoCheckpoints", key="semcheckpoint", size=30, pos=(0, -20), box=(900, 44),
                     id_="notice%d" % index, active=False))
    kids.append(back_button([sound(), call(sid, "ActiveSwitch.Hide"),
                             call("areaSelect", "ActiveSwitch.Show")]))
    return screen("Area%dScreen" % index, sid, kids)


def notice():
    """Why a tap did nothing (too few coins, a locked area): a short message over the screens."""
    return {"name": "Notice", "id": "notice",
            "components": [dict({"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": False},
                                **FULL),
                           {"type": "Notice", "panel": ref("noticePanel"),
                            "text": ref("noticeText")}],
            "children": [{"name": "Panel", "id": "noticePanel", "active": False,
                          "components": [dict({"type": "Image", "color": [0.55, 0.1, 0.1, 0.94],
                                               "cornerRadius": 18, "raycastTarget": False},
                                              **rect((0.5, 0), (0, 170), (560, 64)))],
                          "children": [text("Text", size=28, bold=True, fill=True,
                                            id_="noticeText")]}]}


def account_button(name, key, y, op):
    """A button of the game-services account under the settings button: the account draws its
    screen over the menu, with its own close button."""
    return button(name, key, anchor=(1, 1), pos=(-130, y), size=(200, 64),
                  color=[0.16, 0.42, 0.62, 1], font=24,
                  on_click=[sound(), call("gameServices", op)])


def settings_row(name, key, y, widget):
    return {"name": name, "components": [dict({"type": "Image", "color": [0, 0, 0, 0],
                                               "raycastTarget": False},
                                              **rect((0.5, 1), (0, y), (640, 56)))],
            "children": [text("Label", key=key, size=28, anchor=(0, 0.5), pos=(150, 0),
                              box=(300, 50), align=0), widget]}


def slider(id_, op):
    return {"name": "Slider", "id": id_, "components": [dict(
        {"type": "Slider", "minValue": 0.0001, "maxValue": 1, "value": 1,
         "onValueChanged": [call("menu", op)], "fillColor": ACCENT,
         "backgroundColor": [1, 1, 1, 0.2]}, **rect((1, 0.5), (-170, 0), (300, 26)))]}


def toggle(id_, ops):
    comps = [dict({"type": "Toggle", "isOn": False, "onValueChanged": ops,
                   "onColor": [0.2, 0.75, 0.35, 1]}, **rect((1, 0.5), (-60, 0), (96, 48)))]
    return {"name": "Toggle", "id": id_, "components": comps}


def settings_panel():
    rows = [
        text("Header", key="ajustes", size=44, bold=True, anchor=(0.5, 1), pos=(0, -50),
             box=(600, 60)),
        settings_row("Music", "musica", -120, slider("musicSlider", "GameVolume.SetVolumeMusic")),
        settings_row("Effects", "efeitos", -190, slider("soundSlider", "GameVolume.SetVolumeSound")),
        settings_row("SoundSwitch", "somligado", -260,
                     toggle("soundToggle", [call("menu", "SoundController.setCanPlay")])),
        settings_row("FpsCounter", "contadorfps", -330,
                     toggle("fpsToggle", [call("menu", "MenuManager.changeFPSSettings")])),
        settings_row("LeftHanded", "canhoto", -400,
                     toggle("canhotoToggle", [call("menu", "MenuManager.changeFPSCanhoto")])),
    ]
    # The cloud copy of the progress: merged into this machine's, or raised to it.
    rows.append({"name": "Cloud", "components": [dict(
        {"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": False},
        **rect((0.5, 1), (0, -475), (640, 56)))], "children": [
        button("Load", "carregarnuvem", anchor=(0.5, 0.5), pos=(-160, 0), size=(300, 56),
               color=[0.16, 0.42, 0.62, 1], font=24,
               on_click=[sound(), call("gameServices", "PlayGamesScript.LoadData")]),
        button("Save", "salvarnuvem", anchor=(0.5, 0.5), pos=(160, 0), size=(300, 56),
               color=[0.16, 0.42, 0.62, 1], font=24,
               on_click=[sound(), call("gameServices", "PlayGamesScript.SaveData")])]})
    box = {"name": "Box", "components": [dict(
        {"type": "Image", "color": [0.10, 0.13, 0.18, 1], "cornerRadius": 22},
        **rect((0.5, 0.5), (0, 0), (760, 640)))], "children": rows}
    rows.append(button("Close", "fechar", anchor=(0.5, 0), pos=(0, 50), size=(240, 64),
                       color=[0.25, 0.28, 0.33, 1], font=26,
                       on_click=[sound(), call("settings", "ActiveSwitch.Hide"),
                                 call("menu", "AnimationMenu.animRevertBlurBackground")]))
    return screen("Settings", "settings", [box], panel=[0, 0, 0, 0])


def wallet():
    def row(name, y, icon_color, id_, radius):
        return {"name": name, "components": [dict(
            {"type": "Image", "color": [0, 0, 0, 0.35], "cornerRadius": 22, "raycastTarget": False},
            **rect((0, 1), (24, y), (220, 48), pivot=(0, 1)))],
            "children": [
                {"name": "Icon", "components": [dict(
                    {"type": "Image", "color": icon_color, "cornerRadius": radius,
                     "raycastTarget": False}, **rect((0, 0.5), (28, 0), (34, 34)))]},
                text("Amount", "0", size=28, bold=True, anchor=(0, 0.5), pos=(130, 0),
                     box=(150, 44), align=0, id_=id_)]}
    return {"name": "Wallet", "components": [dict({"type": "Image", "color": [0, 0, 0, 0],
                                                   "raycastTarget": False}, **FULL)],
            "children": [row("Coins", -20, [1, 0.8, 0.15, 1], "coinsText", 17),
                         row("Cash", -76, [0.3, 0.8, 0.4, 1], "cashText", 6)]}


def splash():
    return {"name": "Splash", "id": "splash", "active": False,
            "components": [dict({"type": "Image", "color": [0.05, 0.06, 0.09, 1]}, **FULL)],
            "children": [
                {"name": "Mark", "components": [dict(
                    {"type": "Image", "color": WHITE, "cornerRadius": 80, "raycastTarget": False},
                    **rect((0.5, 0.5), (0, 70), (160, 160)))],
                 "children": [{"name": "Patch", "components": [dict(
                     {"type": "Image", "color": [0.05, 0.06, 0.09, 1], "cornerRadius": 28,
                      "raycastTarget": False}, **rect((0.5, 0.5), (0, 0), (56, 56)))]}]},
                text("Name", "KICK CHAIN", key="nomejogo", size=56, bold=True, pos=(0, -70),
                     box=(800, 70)),
                text("Tagline", key="splash", size=24, pos=(0, -125), box=(800, 40),
                     color=[0.7, 0.75, 0.8, 1])]}


def transition():
    return {"name": "Transition", "id": "transition", "active": False,
            "components": [dict({"type": "Image", "color": [0.03, 0.04, 0.06, 1]}, **FULL),
                           {"type": "Animator", "controller": "Transition"},
                           {"type": "UiAnimation", "states": [
                               {"parameter": "Off", "alpha": 0, "seconds": 0.3}]}],
            "children": [text("Loading", key="carregando", size=34, anchor=(1, 0),
                              pos=(-200, 60), box=(360, 50))]}


def menu_object():
    names = {"nomeCenario%d" % (i + 1): a[0] for i, a in enumerate(AREAS)}
    buttons = {"botoes%d" % (i + 1): [ref("cp%d_%d" % (i, cp)) for cp in range(CHECKPOINTS)]
               for i in range(len(AREAS))}
    botoes = dict({"type": "BotoesController",
                   "noCheckpointsText": [ref("notice%d" % i) for i in range(len(AREAS))]},
                  **buttons)
    botoes.update(names)
    return {"name": "Menu", "id": "menu", "components": [
        {"type": "SceneLoadController", "transitionScreenOB": ref("transition")},
        {"type": "SaveController", "nomeCenario": "Campinho", "numberFase": 0},
        botoes,
        {"type": "CoinsAndCash", "_coinsText": ref("coinsText"), "_cashText": ref("cashText")},
        {"type": "UnlockNewAreas", "_levelSelectScreen": ref("areaSelect"),
         "_levelSelectBTNs": [ref("areaButton%d" % i) for i in range(len(AREAS))],
         "_levelSelectSprite": [{"asset": "Sprites/Menu/%s.png" % a[1]} for a in AREAS],
         "_levelSelectTexts": [ref("areaCaption%d" % i) for i in range(len(AREAS))],
         "_levelSelectlevels": [ref("areaScreen%d" % i) for i in range(len(AREAS))],
         "_levelSelectNames": [a[1] for a in AREAS],
         "_levelSelectCosts": [a[2] for a in AREAS],
         "_coinsCashScript": ref("menu"), "_notice": ref("notice")},
        {"type": "MenuManager", "_toggleFPS": ref("fpsToggle"),
         "_toggleCanhoto": ref("canhotoToggle")},
        {"type": "AnimationMenu", "_titleAnimator": ref("title"),
         "_btnsAnimator": [ref("menuButton%d" % i) for i in range(3)],
         "_quelvoOB": ref("splash"), "_backBlurAnim": ref("blur")},
        {"type": "AudioSource", "volume": 0.9, "mixer": {"asset": "Audio/Mixers/Sound.json"}},
        {"type": "SoundController", "soundEfects": ref("menu"),
         "chute": {"asset": "Audio/Sounds/Kick1.ogg"}},
        {"type": "SettingToggle", "toggle": ref("soundToggle"), "key": "ConfigMute"},
        {"type": "SoundsPlay"},
        {"type": "GameVolume", "musicMixer": {"asset": "Audio/Mixers/Music.json"},
         "soundMixer": {"asset": "Audio/Mixers/Sound.json"},
         "sliderVolumeMusic": ref("musicSlider"), "sliderVolumeSound": ref("soundSlider")},
        {"type": "SceneUI"}]}


def scene():
    title = {"name": "Title", "id": "title", "components": [
        dict({"type": "Text", "text": "KICK CHAIN", "fontSize": 104, "bold": True, "alignment": 1,
              "color": WHITE}, **rect((0.5, 1), (0, -165), (1000, 130))),
        {"type": "TextTranslator", "key": "nomejogo"},
        {"type": "Animator", "controller": "Title"},
        {"type": "UiAnimation", "states": [
            {"parameter": "Fade", "alpha": 0, "offset": [0, 90], "seconds": 0},
            {"parameter": "Start", "alpha": 1, "offset": [0, -14], "seconds": 0.45},
            {"parameter": "End", "alpha": 1, "offset": [0, 0], "seconds": 0.35}]}],
        "children": [text("Tagline", key="slogan", size=26, anchor=(0.5, 0), pos=(0, -10),
                          box=(900, 40), color=[0.92, 0.95, 0.85, 1])]}
    canvas = {"name": "Canvas", "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "match": 0.5}],
        "children": [
            {"name": "Tint", "components": [dict({"type": "Image", "color": [0.02, 0.12, 0.06, 0.45],
                                                  "raycastTarget": False}, **FULL)]},
            wallet(),
            title,
            {"name": "MenuButtons", "components": [dict(
                {"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": False},
                **rect((0.5, 0.5), (0, -60), (400, 320)))],
             "children": [menu_button(0, "PlayButton", "jogar", 100, "areaSelect"),
                          # The store covers the whole screen and closes itself: no blur.
                          menu_button(1, "StoreButton", "loja", 0, "store", blur=False),
                          # The account's achievements, as its own button beside the settings
                          # shows them: the account draws its screen with its own dim.
                          menu_button(2, "AchievementsButton", "conquistas", -100, blur=False,
                                      on_click=[call("gameServices",
                                                     "PlayGamesScript.ShowAchievementsUI")])]},
            button("SettingsButton", "ajustes", anchor=(1, 1), pos=(-130, -56), size=(200, 64),
                   color=[0.25, 0.28, 0.33, 1], font=26,
                   on_click=[sound(), call("menu", "AnimationMenu.animBlurBackgroundNow"),
                             call("settings", "ActiveSwitch.Show")]),
            account_button("AccountAchievements", "conquistas", -130,
                           "PlayGamesScript.ShowAchievementsUI"),
            account_button("AccountLeaderboards", "placares", -204,
                           "PlayGamesScript.ShowLeaderboardsUI"),
            {"name": "Blur", "id": "blur", "components": [
                dict({"type": "Image", "color": [0.02, 0.03, 0.05, 0.6], "raycastTarget": False},
                     **FULL),
                {"type": "Animator", "controller": "Blur"},
                {"type": "UiAnimation", "restAlpha": 0, "states": [
                    {"parameter": "Blur", "alpha": 1, "seconds": 0.25},
                    {"parameter": "Revert", "alpha": 0, "seconds": 0.25}]}]},
            area_selection(),
        ] + [area_screen(i) for i in range(len(AREAS))] + [
            settings_panel(),
            notice(),
            splash(),
            transition(),
        ]}
    return {"objects": [
        {"prefab": "GameController"},
        menu_object(),
        # The game-services account: signs in at the start, serves the cloud and account buttons.
        {"name": "GameServices", "id": "gameServices",
         "components": [{"type": "PlayGamesScript"}]},
        {"name": "MenuTrack", "components": [
            {"type": "AudioSource", "clip": {"asset": "Audio/Music/AmbienceCampinho.ogg"},
             "volume": 0.35, "loop": True, "mixer": {"asset": "Audio/Mixers/Music.json"}},
            {"type": "MusicaMenu", "controlador": ref("menu")}]},
        {"name": "Camera", "position": [3.2, 1.1, -16.5], "rotation": [4, -14, 0],
         "components": [{"type": "Camera", "fieldOfView": 50, "nearClip": 0.1, "farClip": 160}]},
        {"name": "Sun", "rotation": [50, 30, 0],
         "components": [{"type": "Light", "intensity": 1.0, "shadows": True},
                        {"type": "RenderSettings"}]},
        {"prefab": "Visuals/CampinhoPitch", "name": "Pitch"},
        {"prefab": "Visuals/Ball", "name": "Ball", "position": [4.1, 0.2, -12.6]},
        canvas,
        # The store's own screen, a canvas drawn over the menu's.
        {"prefab": "UI/StoreScreen", "name": "StoreScreen", "id": "store", "active": False},
        # The reminder two days ahead, scheduled each time the menu starts, and the social
        # network's start.
        {"name": "Notifications", "components": [
            {"type": "NotificationManager", "_titleNotification": "notificacaotitulo",
             "_NotificationDescription": "notificacaotexto"}]},
        # The account's own screens, filled and shown by the account when the buttons ask.
        {"prefab": "UI/AchievementsScreen", "name": "AchievementsScreen", "active": False},
        {"prefab": "UI/LeaderboardsScreen", "name": "LeaderboardsScreen", "active": False}]}


# Pictures: a small PNG writer (RGBA, no filtering), enough for flat shapes.
def png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(max(0, min(255, int(c * 255 + 0.5))) for c in pixel(x, y)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def area_picture(index, colours, closed=False):
    sky, far, ground = colours
    w, h = 260, 320

    def pixel(x, y):
        c = open_pixel(x, y)
        if not closed:
            return c
        grey = 0.18 + 0.3 * (0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2])
        dx, dy = x - w / 2, y - h * 0.42
        body = abs(dx) < 34 and 0 <= dy < 52
        ring = -36 < dy < 4 and 14 * 14 < dx * dx + (dy + 4) ** 2 < 24 * 24
        if body or ring:
            return [0.85, 0.86, 0.88, 1.0]  # a padlock
        return [grey, grey, grey * 1.05, 1.0]

    def open_pixel(x, y):
        v = y / h
        if v < 0.55:
            t = v / 0.55
            c = [s * (1 - 0.25 * t) + 0.25 * t for s in sky]
        elif v < 0.68:
            c = list(far)
        else:
            c = list(ground)
        if index == 0 and v >= 0.68 and abs(x - w / 2) < 2.4:
            c = [0.95, 0.95, 0.9]  # the halfway line
        if index == 1 and 0.55 <= v < 0.68 and (x + int(y * 1.7)) % 32 < 6:
            c = [0.85, 0.93, 1.0]  # waves
        if index == 2 and 0.38 <= v < 0.68 and (x // 44) % 2 == 0 and (x % 44) > 6:
            c = [0.78, 0.55, 0.42] if v > 0.46 else [0.55, 0.25, 0.2]  # houses and roofs
        if index == 3:
            top = 0.18 + 0.22 * (((x // 2) * 7919) // 17 % 5) / 5
            if top <= v < 0.68 and (x // 28) % 3 != 2:
                c = [0.16, 0.18, 0.26]
                if (x % 28) in (7, 8, 17, 18) and int(v * 100) % 6 < 2:
                    c = [0.98, 0.86, 0.45]  # lit windows
        dx, dy = x - w * 0.72, y - h * 0.84
        if dx * dx + dy * dy < 18 * 18:
            c = [0.97, 0.97, 0.95]  # the ball
        return c + [1.0]

    return w, h, pixel


def main():
    with open(os.path.join(OUT, "Scenes", "Menu.json"), "w") as f:
        json.dump(scene(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    for i, (_, key, _, colours) in enumerate(AREAS):
        for closed, suffix in ((False, ""), (True, "Closed")):
            w, h, pixel = area_picture(i, colours, closed)
            png(os.path.join(OUT, "Sprites", "Menu", key + suffix + ".png"), w, h, pixel)


if __name__ == "__main__":
    main()
