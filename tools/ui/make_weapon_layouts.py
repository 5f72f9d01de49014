#!/usr/bin/env python3
"""Writes the layouts of the weapon screen (WeaponView and its tabs WeaponStaffView,
WeaponSwordView, WeaponArtifactView) and of the portal weapon screen (PortalWeaponView,
PortalStaffView, PortalSwordView, PortalArtifactView) into assets/ui.
Usage: tools/ui/make_weapon_layouts.py [assets/ui]"""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sorvik_layouts as base  # noqa: E402  (writes the hero layouts again; same output)
from make_sorvik_layouts import obj, rect, stretch, img, text, BTN, PANEL, OUTLINE, small_button, node

OUT = sys.argv[1] if len(sys.argv) > 1 else "assets/ui"
def write(name, doc):
    with open(f"{OUT}/{name}.json", "w", encoding="utf-8") as f:
        f.write(node(doc, 0) + "\n")

TAB_W, TAB_H = 984, 500
CELLS = 5  # cells per row of the recycling grid

def frame(view, title_key, tabs):
    """A frame like the hero screen's: tab buttons on the left, the tab area on the right."""
    fields = {"closeButton": "RootView/Panel/ButtonClose", "tabSlot": "RootView/Panel/TabSlot"}
    if view == "WeaponView":
        fields["infoTextObj"] = "RootView/Panel/InfoText"
    children = [
        obj("TitleBar", [rect(0, 0, 1232, 52), img("#24324f", cornerRadius=18)]),
        obj("TitleBarBase", [rect(0, 34, 1232, 18), img("#24324f", shape="Rect")]),
        obj("TitleLine", [rect(0, 52, 1232, 2), img(OUTLINE, shape="Rect")]),
        obj("Title", [rect(20, 0, 1100, 52), text(title_key, 24, key=True, weight="Bold", align="Left")]),
        obj("ButtonClose", [rect(1168, 6, 52, 40), img("#2563c4", cornerRadius=14, outlineColor="#0a0f1a80", outlineWidth=2), BTN], [
            obj("Icon", [rect(12, 6, 28, 28), img("#ffffff", icon="Close", raycastTarget=False, preserveAspect=True)])]),
    ]
    for n, (tab, key) in enumerate(tabs, 1):
        fields[f"tab{n}Button"] = f"RootView/Panel/ButtonTab:{n}"
        children.append(obj(f"ButtonTab:{n}", [rect(16, 72 + (n - 1) * 76, 200, 64),
            img("#2a3a5c", cornerRadius=14, outlineColor="#0a0f1a80", outlineWidth=2), BTN,
            {"type": "BlueToggleButton", "number": n, "toggleGroupName": view,
             "targetToggleView": f"MainCanvas/{view}/RootView/Panel/TabSlot/{tab}"}],
            [obj("Label", [stretch(), text(key, 24, key=True, weight="Bold")])]))
    if view == "WeaponView":
        children.append(obj("InfoText", [rect(16, 312, 200, 240),
            text("WeaponHint-1", 18, key=True, color="#c8d2e8", wrap=True, valign="Top", align="Left")]))
    children.append(obj("TabSlot", [rect(232, 68, TAB_W, TAB_H)]))
    write(view, {
        "comment": f"The frame of {view}: tab buttons of the group {view} on the left and the slot its tab views are built into.",
        "components": [{"type": "Canvas", "sortingOrder": 20},
                       {"type": "ViewBindings", "startActive": False, "fields": fields}],
        "children": [obj("RootView", [stretch()], [
            obj("Dim", [stretch(), img("#05080fb0", shape="Rect")]),
            obj("Panel", [rect(24, 116, 1232, 584), img("#0f1626f5", cornerRadius=18, outlineColor=OUTLINE, outlineWidth=2)], children),
        ])],
    })

def price_row(n, y, money):
    return obj(f"Price:{n}", [rect(16, y, 368, 48)], [
        obj("Icon", [rect(0, 6, 36, 36), img("#ffffff", icon=money, preserveAspect=True, raycastTarget=False)]),
        obj("Text", [rect(46, 0, 322, 48), text("", 26, weight="Bold", align="Left", color="#f5e6b8")]),
    ])

def detail(weapon, second_money="Money2"):
    kids = [
        obj("IconBack", [rect(16, 16, 104, 104), img("#0f1626", cornerRadius=18)]),
        obj("Icon", [rect(20, 20, 96, 96), img("#ffffff", preserveAspect=True, raycastTarget=False)]),
        obj("Title", [rect(132, 16, 204, 104), text("", 22, weight="Bold", align="Left", wrap=True, shadowColor="#0a0f1acc")]),
        small_button("ButtonInfo", 340, 16, 44, 44, "?", color="#3b5574", size=24),
        obj("Power", [rect(16, 136, 368, 120), text("", 20, color="#7ce88c", align="Left", valign="Top", wrap=True)]),
        price_row(1, 284, "Money1" if weapon else "Money2"),
    ]
    if weapon:
        kids.append(price_row(2, 336, second_money))
        kids.append(small_button("ButtonUpgrade", 16, 396, 176, 64, "강화하기", color="#1f7a37", key=True))
        kids.append(small_button("ButtonEquip", 208, 396, 176, 64, "장착", key=True))
    else:
        kids.append(small_button("ButtonUpgrade", 16, 396, 368, 64, "강화하기", color="#1f7a37", key=True))
    return obj("Detail", [rect(572, 12, 400, 476), img("#18223a", cornerRadius=16, outlineColor="#33456a", outlineWidth=2)], kids)

DETAIL_FIELDS = {
    "upgradeRootTrans": "RootView/Panel/Detail",
    "iconImage": "RootView/Panel/Detail/Icon",
    "titleText": "RootView/Panel/Detail/Title",
    "infoButton": "RootView/Panel/Detail/ButtonInfo",
    "powerText": "RootView/Panel/Detail/Power",
    "price1Icon": "RootView/Panel/Detail/Price:1/Icon",
    "price1Text": "RootView/Panel/Detail/Price:1/Text",
    "upgradeButton": "RootView/Panel/Detail/ButtonUpgrade",
    "upgradeLabel": "RootView/Panel/Detail/ButtonUpgrade/Label",
}

def weapon_tab(view, second_money):
    cells = [obj(f"cell:{i+1}", [rect(i * 110, 0, 100, 104), img("#333b47", cornerRadius=14, outlineColor="#0a0f1a80", outlineWidth=2), BTN], [
        obj("Icon", [rect(16, 4, 68, 68), img("#ffffff", preserveAspect=True, raycastTarget=False)]),
        obj("Level", [rect(0, 72, 100, 30), text("", 20, weight="Bold", shadowColor="#0a0f1acc")]),
    ]) for i in range(CELLS)]
    fields = {"scrollView": "RootView/Panel/List", "rowTemplate": "RootView/Panel/RowTemplate"}
    fields.update(DETAIL_FIELDS)
    fields.update({"price2Icon": "RootView/Panel/Detail/Price:2/Icon",
                   "price2Text": "RootView/Panel/Detail/Price:2/Text",
                   "equipButton": "RootView/Panel/Detail/ButtonEquip",
                   "equipLabel": "RootView/Panel/Detail/ButtonEquip/Label"})
    write(view, {
        "comment": f"A weapon tab ({view}): the recycling grid of items, {CELLS} a row, and the detail panel of the selected one.",
        "components": [{"type": "Canvas", "sortingOrder": 21},
                       {"type": "ViewBindings", "startActive": False, "fields": fields}],
        "children": [obj("RootView", [stretch()], [
            obj("Panel", [stretch(), img(PANEL, cornerRadius=18, outlineColor=OUTLINE, outlineWidth=2)], [
                obj("List", [rect(16, 14, 544, 472)]),
                obj("RowTemplate", [rect(16, 14, 544, 104)], cells, active=False),
                detail(True, second_money),
            ])])],
    })

def artifact_tab(view, count, cols):
    w = (544 - (cols - 1) * 8) // cols
    rows = []
    for i in range(count):
        r, c = divmod(i, cols)
        rows.append(obj(f"row:{i+1}", [rect(c * (w + 8), r * 94, w, 86), img("#333b47", cornerRadius=14, outlineColor="#0a0f1a80", outlineWidth=2), BTN], [
            obj("Icon", [rect(8, 9, 68, 68), img("#ffffff", preserveAspect=True, raycastTarget=False)]),
            obj("Level", [rect(80, 0, w - 84, 86), text("", 20, weight="Bold", shadowColor="#0a0f1acc")]),
        ]))
    fields = {"contentsRootTrans": "RootView/Panel/Rows"}
    fields.update(DETAIL_FIELDS)
    write(view, {
        "comment": f"An artifact tab ({view}): {count} fixed rows and the detail panel of the selected one.",
        "components": [{"type": "Canvas", "sortingOrder": 21},
                       {"type": "ViewBindings", "startActive": False, "fields": fields}],
        "children": [obj("RootView", [stretch()], [
            obj("Panel", [stretch(), img(PANEL, cornerRadius=18, outlineColor=OUTLINE, outlineWidth=2)], [
                obj("Rows", [rect(16, 14, 544, 472)], rows),
                detail(False),
            ])])],
    })

frame("WeaponView", "Weapon", [("WeaponStaffView", "Staff"), ("WeaponSwordView", "Sword"), ("WeaponArtifactView", "Artifact")])
frame("PortalWeaponView", "PortalWeapon", [("PortalStaffView", "PortalStaff"), ("PortalSwordView", "PortalSword"), ("PortalArtifactView", "PortalArtifact")])
weapon_tab("WeaponStaffView", "Money2")
weapon_tab("WeaponSwordView", "Money2")
weapon_tab("PortalStaffView", "Money2")
weapon_tab("PortalSwordView", "Money3")
artifact_tab("WeaponArtifactView", 15, 3)
artifact_tab("PortalArtifactView", 10, 2)
