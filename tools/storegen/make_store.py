#!/usr/bin/env python3
"""Writes the store's data: the ball's looks (one template per skin, carried by every play
scene's ball), and the store screen template with its power-up and skin cards, the shared buy
dialog, the tabs, the back button and the wallet display.

    python3 tools/storegen/make_store.py

Prices, names and colours live in the tables below; run it again after changing them.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Resources")

# Power-up cards: the item name (its lookup key and stored mark), prices, picture colour and sign
# (a word is a lookup key). Each card says what its power-up does: the text of "descricao" + name.
POWER_UPS = [
    ("QuickPower", 150, 2, [0.2, 0.7, 1.0, 1], ">>"),
    ("MaxPower", 200, 3, [1.0, 0.35, 0.2, 1], {"key": "max"}),
    ("TriplePower", 250, 3, [0.65, 0.4, 0.95, 1], "x3"),
    ("ExtraPower", 300, 5, [0.25, 0.8, 0.35, 1], "+1"),
]

# Ball skins, by number: name, coins, cash, only cash, earned by the share, base colour, patch
# colour, band colour (None: no band).
SKINS = [
    ("Boleta1", 0, 0, False, False, [0.97, 0.97, 0.95, 1], [0.12, 0.12, 0.15, 1], None),
    ("Boleta2", 500, 5, False, False, [0.98, 0.45, 0.08, 1], [0.45, 0.05, 0.05, 1], None),
    ("Boleta3", 800, 8, False, False, [0.99, 0.85, 0.1, 1], [0.05, 0.5, 0.2, 1],
     [0.1, 0.3, 0.8, 1]),
    ("Boleta4", 1000, 10, False, False, [0.1, 0.35, 0.85, 1], [0.97, 0.97, 0.95, 1], None),
    ("Boleta5", 1500, 15, False, False, [0.08, 0.08, 0.1, 1], [0.95, 0.75, 0.2, 1], None),
    ("Boleta6", 2000, 20, False, False, [0.2, 0.7, 0.25, 1], [0.08, 0.35, 0.1, 1],
     [0.9, 0.2, 0.25, 1]),
    ("Boleta7", 0, 30, True, False, [0.62, 0.9, 1.0, 1], [0.97, 0.97, 1.0, 1],
     [0.95, 0.75, 0.2, 1]),
    ("Boleta8", 0, 0, False, True, [0.23, 0.35, 0.6, 1], [0.97, 0.97, 0.95, 1],
     [0.97, 0.97, 0.95, 1]),
]

# The dark patches of a classic ball: offset and rotation of each flattened sphere.
PATCHES = [
    ([0, -0.099, -0.16], [31.7, 180, 0]), ([-0.099, -0.16, 0], [58.3, -90, 0]),
    ([-0.16, 0, -0.099], [0, -121.7, 0]), ([0, -0.099, 0.16], [31.7, 0, 0]),
    ([-0.099, 0.16, 0], [-58.3, -90, 0]), ([0.16, 0, -0.099], [0, 121.7, 0]),
    ([0, 0.099, -0.16], [-31.7, 180, 0]), ([0.099, -0.16, 0], [58.3, 90, 0]),
    ([-0.16, 0, 0.099], [0, -58.3, 0]), ([0, 0.099, 0.16], [-31.7, 0, 0]),
    ([0.099, 0.16, 0], [-58.3, 90, 0]), ([0.16, 0, 0.099], [0, 58.3, 0]),
]

TEXT_DARK = [0.1, 0.12, 0.2, 1]
COIN = [1.0, 0.8, 0.15, 1]
CASH = [0.3, 0.8, 0.4, 1]


def look(name, base, patch, band):
    parts = [{"type": "MeshRenderer", "mesh": "sphere", "color": base, "size": [0.4, 0.4, 0.4]}]
    for offset, rotation in PATCHES:
        parts.append({"type": "MeshRenderer", "mesh": "sphere", "color": patch,
                      "size": [0.13, 0.13, 0.04], "offset": offset, "rotation": rotation,
                      "castShadow": False})
    if band:
        for rotation in ([0, 0, 0], [90, 0, 0]):
            parts.append({"type": "MeshRenderer", "mesh": "cylinder", "color": band,
                          "size": [0.412, 0.045, 0.412], "rotation": rotation,
                          "castShadow": False})
    # The ball spins as it flies.
    parts.append({"type": "Roll", "radius": 0.2})
    return {"name": name, "components": parts}


def widget(kind, **fields):
    c = {"type": kind}
    c.update(fields)
    return c


def text(value, size, anchor, pos, box, color=TEXT_DARK, bold=False, align=1):
    return widget("Text", text=value, fontSize=size, bold=bold, alignment=align, color=color,
                  anchorMin=anchor, anchorMax=anchor, anchoredPosition=pos, sizeDelta=box)


def translated(key, size, anchor, pos, box, color=TEXT_DARK, bold=False, align=1):
    """A text the player reads: the text of `key` in the player's language."""
    return [text("", size, anchor, pos, box, color, bold, align),
            {"type": "TextTranslator", "key": key}]


def circle(color, anchor, pos, diameter):
    return widget("Image", color=color, cornerRadius=diameter / 2, raycastTarget=False,
                  anchorMin=anchor, anchorMax=anchor, anchoredPosition=pos,
                  sizeDelta=[diameter, diameter])


def ball_picture(key, base, patch, band, diameter):
    """A flat picture of a skin: the ball's colour, a band and a ring of patches."""
    children = []
    if band:
        children.append({"name": "Band", "components": [
            widget("Image", color=band, raycastTarget=False, anchorMin=[0.5, 0.5],
                   anchorMax=[0.5, 0.5], sizeDelta=[diameter * 0.96, diameter * 0.16])]})
    spots = [(0, 0), (0, 0.3), (0.28, 0.1), (0.18, -0.25), (-0.18, -0.25), (-0.28, 0.1)]
    for i, (x, y) in enumerate(spots):
        d = diameter * (0.26 if i == 0 else 0.2)
        children.append({"name": "Patch%d" % i, "components": [
            circle(patch, [0.5, 0.5], [x * diameter, y * diameter], d)]})
    return {"name": "Picture", "id": key + "Picture",
            "components": [circle(base, [0.5, 0.5], [0, 18], diameter)],
            "children": children}


def card(key, pos, box, item, picture, prices, status, extra=()):
    return {"name": key + "Card", "id": key + "Card",
            "components": [
                widget("Button", color=[0.95, 0.96, 0.98, 1], cornerRadius=14,
                       anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=pos,
                       sizeDelta=box,
                       onClick=[{"target": {"ref": key + "Card"},
                                 "call": "ItemBasic.ClickOnitem"}]),
                item,
                widget("BtnStoreActions", **actions(key, prices, status)),
            ],
            "children": [
                {"name": "Name", "id": key + "Name",
                 "components": [text("", 22, [0.5, 1], [0, -24], [box[0] - 16, 30], bold=True)]},
                picture,
                prices,
                status,
            ] + list(extra)}


def actions(key, prices, status):
    has_coins = any(c["name"] == "CoinsPrice" for c in prices["children"])
    return {
        "coinsCostText": {"ref": key + "CoinsPrice"} if has_coins else None,
        "cashCostText": {"ref": key + "CashPrice"},
        "boughtEquipped": {"ref": key + "Status"},
        "nameText": {"ref": key + "Name"},
        "screenBuy": {"ref": "buyDialog"},
        "textToBuy": {"ref": "question"},
        "coinsCostBtnText": {"ref": "coinsButtonText"},
        "coinsCostBtn": {"ref": "coinsButton"},
        "cashCostBtnText": {"ref": "cashButtonText"},
        "cashCostBtn": {"ref": "cashButton"},
        "backBtn": {"ref": "backButton"},
        "pricesOB": {"ref": key + "Prices"},
        "tabsOB": [{"ref": "tabPowerUps"}, {"ref": "tabSkins"}],
        "notice": {"ref": "notice"},
    }


def price_row(key, coins, only_cash):
    """The card's prices: a coin price and a cash price, each after its coin."""
    children = []
    rows = [] if only_cash else [("Coins", COIN, 18)]
    rows.append(("Cash", CASH, -18 if not only_cash else 0))
    for label, colour, y in rows:
        children.append({"name": label + "Icon", "components": [
            circle(colour, [0.5, 0.5], [-40, y], 24)]})
        children.append({"name": label + "Price", "id": key + label + "Price", "components": [
            text("0", 22, [0.5, 0.5], [36, y], [100, 28], bold=True, align=0)]})
    return {"name": "Prices", "id": key + "Prices",
            "components": [widget("Widget", anchorMin=[0.5, 0], anchorMax=[0.5, 0],
                                  anchoredPosition=[0, 48], sizeDelta=[180, 76],
                                  raycastTarget=False)],
            "children": children}


def status_text(key):
    return {"name": "Status", "id": key + "Status", "active": False,
            "components": [text("", 24, [0.5, 0], [0, 44], [190, 34], color=[0.1, 0.55, 0.25, 1],
                                bold=True)]}


def power_up_cards():
    cards = []
    for i, (name, coins, cash, colour, sign) in enumerate(POWER_UPS):
        if isinstance(sign, dict):
            label = translated(sign["key"], 30, [0.5, 0.5], [0, 0], [80, 44], color=[1, 1, 1, 1],
                               bold=True)
        else:
            label = [text(sign, 30, [0.5, 0.5], [0, 0], [80, 44], color=[1, 1, 1, 1], bold=True)]
        picture = {"name": "Picture", "components": [circle(colour, [0.5, 0.5], [0, 38], 76)],
                   "children": [{"name": "Sign", "components": label}]}
        description = {"name": "Description", "components": translated(
            "descricao" + name, 15, [0.5, 0.5], [0, -24], [210, 40], color=[0.3, 0.33, 0.42, 1])}
        item = widget("ItemConsumable", nameOfItem=name, btnActions={"ref": name + "Card"},
                      coinsCashScript={"ref": "wallet"}, _coinsCost=coins, _cashCost=cash)
        cards.append(card(name, [-390 + 260 * i, -30], [230, 280], item, picture,
                          price_row(name, coins, False), status_text(name), [description]))
    return cards


def skin_cards():
    cards = []
    for n, (name, coins, cash, only_cash, share, base, patch, band) in enumerate(SKINS):
        item = widget("ItemSkin", nameOfItem=name, btnActions={"ref": name + "Card"},
                      coinsCashScript={"ref": "wallet"}, numberSkin=n, _coinsCost=coins,
                      _cashCost=cash, onlyCash=only_cash, buyWithFacebook=share,
                      _skinsMan={"ref": "store"})
        row, col = divmod(n, 4)
        cards.append(card(name, [-345 + 230 * col, 105 - 250 * row], [200, 230], item,
                          ball_picture(name, base, patch, band, 84),
                          price_row(name, coins, only_cash), status_text(name)))
    return cards


def tab(key, label_key, x, show, hide):
    return {"name": key[0].upper() + key[1:], "id": key,
            "components": [
                widget("Button", color=[1, 1, 1, 0.18], cornerRadius=12, anchorMin=[0.5, 1],
                       anchorMax=[0.5, 1], anchoredPosition=[x, -60], sizeDelta=[220, 64],
                       onClick=[{"target": {"ref": show}, "call": "ActiveSwitch.Show"},
                                {"target": {"ref": hide}, "call": "ActiveSwitch.Hide"}])],
            "children": [{"name": "Label", "components": translated(
                label_key, 28, [0.5, 0.5], [0, 0], [210, 40], color=[1, 1, 1, 1], bold=True)}]}


def dialog_button(key, label_id, colour, x):
    return {"name": key, "id": key[0].lower() + key[1:],
            "components": [widget("Button", color=colour, cornerRadius=16, anchorMin=[0.5, 0.5],
                                  anchorMax=[0.5, 0.5], anchoredPosition=[x, -50],
                                  sizeDelta=[220, 86])],
            "children": [
                {"name": "Coin", "components": [circle([1, 1, 1, 0.9], [0, 0.5], [40, 0], 34)]},
                {"name": "Price", "id": label_id, "components": [
                    text("0", 34, [0.5, 0.5], [22, 0], [140, 50], color=[1, 1, 1, 1],
                         bold=True)]}]}


def buy_dialog():
    close_calls = [{"target": {"ref": "buyDialog"}, "call": "ActiveSwitch.Hide"},
                   {"target": {"ref": "tabPowerUps"}, "call": "ActiveSwitch.Show"},
                   {"target": {"ref": "tabSkins"}, "call": "ActiveSwitch.Show"},
                   {"target": {"ref": "backButton"}, "call": "ActiveSwitch.Show"}]
    return {"name": "BuyDialog", "id": "buyDialog", "active": False,
            "components": [widget("Image", color=[0, 0, 0, 0.6], anchorMin=[0, 0],
                                  anchorMax=[1, 1], sizeDelta=[0, 0]),
                           {"type": "ActiveSwitch"}],
            "children": [{"name": "Panel", "components": [
                widget("Image", color=[0.95, 0.96, 0.98, 1], cornerRadius=20,
                       anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], sizeDelta=[600, 340])],
                "children": [
                    {"name": "Question", "id": "question", "components": [
                        text("", 30, [0.5, 0.5], [0, 80], [540, 90], bold=True)]},
                    dialog_button("CoinsButton", "coinsButtonText", [0.95, 0.68, 0.1, 1], -130),
                    dialog_button("CashButton", "cashButtonText", [0.2, 0.68, 0.32, 1], 130),
                    {"name": "CloseButton", "id": "closeButton", "components": [
                        widget("Button", color=[0.85, 0.2, 0.2, 1], cornerRadius=22,
                               anchorMin=[1, 1], anchorMax=[1, 1], anchoredPosition=[-6, -6],
                               pivot=[1, 1], sizeDelta=[44, 44], onClick=close_calls)],
                     "children": [{"name": "X", "components": [
                         text("X", 26, [0.5, 0.5], [0, 0], [40, 40], color=[1, 1, 1, 1],
                              bold=True)]}]}]}]}


def wallet():
    """The balances, and how cash is earned: nothing is sold for cash that cannot be had."""
    def amount(label, ident, colour, y):
        return [{"name": label + "Icon", "components": [circle(colour, [1, 1], [-206, y], 30)]},
                {"name": label, "id": ident, "components": [
                    text("0", 28, [1, 1], [-90, y], [170, 36], color=[1, 1, 1, 1], bold=True,
                         align=0)]}]
    return {"name": "Wallet", "id": "wallet",
            "components": [{"type": "CoinsAndCash", "_coinsText": {"ref": "walletCoins"},
                            "_cashText": {"ref": "walletCash"}}],
            "children": amount("Coins", "walletCoins", COIN, -40) +
                        amount("Cash", "walletCash", CASH, -82) +
                        [{"name": "HowToEarnCash", "components": translated(
                            "comoganhardinheiro", 15, [1, 1], [-170, -122], [280, 40],
                            color=[0.85, 0.95, 0.85, 1], align=0)}]}


def notice():
    """Why a purchase was refused, over everything else of the store."""
    return {"name": "Notice", "id": "notice",
            "components": [widget("Widget", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0],
                                  raycastTarget=False),
                           {"type": "Notice", "panel": {"ref": "noticePanel"},
                            "text": {"ref": "noticeText"}}],
            "children": [{"name": "Panel", "id": "noticePanel", "active": False, "components": [
                widget("Image", color=[0.55, 0.1, 0.1, 0.94], cornerRadius=18,
                       raycastTarget=False, anchorMin=[0.5, 0], anchorMax=[0.5, 0],
                       anchoredPosition=[0, 60], sizeDelta=[520, 64])],
                "children": [{"name": "Text", "id": "noticeText", "components": [
                    text("", 28, [0.5, 0.5], [0, 0], [500, 56], color=[1, 1, 1, 1],
                         bold=True)]}]}]}


def skins_caption():
    """What the skin cards sell, once for all of them."""
    return {"name": "Caption", "components": translated(
        "descricaobola", 20, [0.5, 1], [0, -118], [700, 30], color=[0.85, 0.9, 1, 1])}


def page(name, ident, cards, active):
    return {"name": name, "id": ident, "active": active,
            "components": [widget("Widget", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0],
                                  raycastTarget=False),
                           {"type": "ActiveSwitch"}],
            "children": cards}


def store_screen():
    skins = skin_cards()
    return {"name": "StoreScreen", "id": "store",
            "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "match": 0.5,
                            "sortOrder": 10},
                           {"type": "ActiveSwitch"},
                           {"type": "SkinsManager",
                            "skinsEquipStore": [{"ref": s["id"]} for s in skins]}],
            "children": [
                {"name": "Background", "components": [
                    widget("Image", color=[0.09, 0.2, 0.36, 1], anchorMin=[0, 0],
                           anchorMax=[1, 1], sizeDelta=[0, 0])]},
                wallet(),
                tab("tabPowerUps", "abapoderes", -125, "powerUpsPage", "skinsPage"),
                tab("tabSkins", "abaskins", 125, "skinsPage", "powerUpsPage"),
                {"name": "BackButton", "id": "backButton", "components": [
                    widget("Button", color=[1, 1, 1, 0.18], cornerRadius=12, anchorMin=[0, 1],
                           anchorMax=[0, 1], pivot=[0, 1], anchoredPosition=[24, -28],
                           sizeDelta=[90, 64],
                           onClick=[{"target": {"ref": "store"},
                                     "call": "ActiveSwitch.Hide"}]),
                    {"type": "ActiveSwitch"}],
                 "children": [{"name": "Arrow", "components": [
                     text("<", 40, [0.5, 0.5], [0, 2], [80, 56], color=[1, 1, 1, 1],
                          bold=True)]}]},
                page("PowerUpsPage", "powerUpsPage", power_up_cards(), True),
                page("SkinsPage", "skinsPage", skins + [skins_caption()], False),
                buy_dialog(),
                notice(),
            ]}


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        json.dump(data, out, ensure_ascii=False, indent=1)
        out.write("\n")


def main():
    for name, _, _, _, _, base, patch, band in SKINS:
        write(os.path.join("Visuals", name + ".json"), look(name, base, patch, band))
    screen = store_screen()
    # The tabs and cards need an ActiveSwitch where the data shows and hides them.
    for t in screen["children"]:
        if t.get("id") in ("tabPowerUps", "tabSkins"):
            t["components"].append({"type": "ActiveSwitch"})
    write(os.path.join("UI", "StoreScreen.json"), screen)


if __name__ == "__main__":
    main()
