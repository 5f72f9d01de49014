#!/usr/bin/env python3
"""Writes the layouts of the hero screen tabs (SorvikStatView, SorvikMagicView,
SorvikMagicSlotView) into assets/ui: their rows are regular grids, so they are written from
here. The layouts are generated (assets/GENERATED.md): change this script and rerun it, never the
JSON; scripts/check compares them with its output. Usage: tools/ui/make_sorvik_layouts.py [assets/ui]"""
import json, sys
OUT = sys.argv[1] if len(sys.argv) > 1 else "assets/ui"

def obj(name, comps, children=None, active=None):
    o = {"name": name, "components": comps}
    if active is not None: o["active"] = active
    if children: o["children"] = children
    return o
def rect(x, y, w, h): return {"type": "RectTransform", "rect": [x, y, w, h]}
def stretch(l=0, t=0, r=0, b=0): return {"type": "RectTransform", "stretch": [l, t, r, b]}
def img(color, **kw): d = {"type": "Image", "color": color}; d.update(kw); return d
def text(t, size=22, color="#eef2fa", key=False, **kw):
    d = {"type": "Text", ("locKey" if key else "text"): t, "fontSize": size, "color": color}; d.update(kw); return d
BTN = {"type": "Button"}
PANEL = "#0f1626d9"
OUTLINE = "#4a5f8a"
ROW = "#1c2740"

def one(v): return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))
def node(o, ind):
    pad = "  " * ind
    lines = []
    for k, v in o.items():
        if k == "components":
            inner = []
            for c in v:
                if c.get("type") == "ViewBindings":
                    f = ",\n".join(f"{pad}      {one(a)}: {one(b)}" for a, b in c["fields"].items())
                    inner.append(f'{pad}    {{"type": "ViewBindings", "startActive": {one(c["startActive"])}, "fields": {{\n{f}\n{pad}    }}}}')
                else:
                    inner.append(pad + "    " + one(c))
            lines.append(f'{pad}  "components": [\n' + ",\n".join(inner) + f"\n{pad}  ]")
        elif k == "children":
            lines.append(f'{pad}  "children": [\n' + ",\n".join(node(c, ind + 2) for c in v) + f"\n{pad}  ]")
        else:
            lines.append(f"{pad}  {one(k)}: {one(v)}")
    return pad + "{\n" + ",\n".join(lines) + "\n" + pad + "}"
def write(name, doc):
    with open(f"{OUT}/{name}.json", "w", encoding="utf-8") as f:
        f.write(node(doc, 0) + "\n")

# Both tabs fill the tab area of the hero screen's frame (984 x 500); they are built into it.
TAB = [256, 184, 984, 500]
# ---------------- SorvikStatView
stat_rows = []
for i in range(16):
    col, r = divmod(i, 8)
    children = [obj("Text", [stretch(14, 0, 8, 0), text("", 20, align="Left")])]
    if i == 5:  # the mana regeneration row carries the artifact hint marker
        children.append(obj("Hint", [rect(280, 4, 16, 16), img("#f2c14e", shape="Circle", outlineColor="#0a0f1a", outlineWidth=2, raycastTarget=False)]))
    stat_rows.append(obj(f"Row{i+1}", [rect(12 + col * 308, 12 + r * 60, 300, 54),
                                         img(ROW, cornerRadius=12, outlineColor="#33456a", outlineWidth=2), BTN], children))
up_rows = []
for i in range(4):
    up_rows.append(obj(f"Upgrade{i+1}", [rect(0, i * 120, 340, 114), img("#18223a", cornerRadius=14, outlineColor="#33456a", outlineWidth=2)], [
        obj("Icon", [rect(12, 10, 36, 36), img("#ffffff", icon="Stat_%d" % (i + 1), preserveAspect=True, raycastTarget=False)]),
        obj("Title", [rect(56, 4, 276, 46), text("", 22, weight="Bold", align="Left")]),
        obj("Value", [rect(14, 52, 178, 56), text("", 20, color="#7ce88c", align="Left", wrap=True)]),
        obj("Button", [rect(196, 54, 132, 52), img("#3fb95a", cornerRadius=14, outlineColor="#0a0f1a80", outlineWidth=2), BTN], [
            obj("Money", [rect(8, 14, 24, 24), img("#ffffff", icon="Money1", preserveAspect=True, raycastTarget=False)]),
            obj("Label", [rect(34, 0, 94, 52), text("", 20, weight="Bold")]),
        ]),
    ]))
write("SorvikStatView", {
    "comment": "The stat tab of the hero screen: sixteen stat rows in two columns and the four Money1 stat upgrades.",
    "components": [{"type": "Canvas", "sortingOrder": 21},
                   {"type": "ViewBindings", "startActive": False, "fields": {
                       "contentsRootTrans": "RootView/Panel/Stats",
                       "upgradeRootTrans": "RootView/Panel/Upgrades",
                       "statHint1": "RootView/Panel/Stats/Row6/Hint"}}],
    "children": [obj("RootView", [stretch()], [
        obj("Panel", [stretch(), img(PANEL, cornerRadius=18, outlineColor=OUTLINE, outlineWidth=2)], [
            obj("Stats", [rect(0, 0, 628, 500)], stat_rows),
            obj("Divider", [rect(627, 20, 2, 460), img("#33456a", shape="Rect")]),
            obj("Upgrades", [rect(632, 12, 340, 476)], up_rows),
        ])])],
})

# ---------------- SorvikMagicView
magic_rows = []
for i in range(10):
    r, col = divmod(i, 2)
    magic_rows.append(obj(f"Magic{i+1}", [rect(12 + col * 156, 12 + r * 96, 150, 88),
                                          img("#3b5574", cornerRadius=14, outlineColor="#0a0f1a80", outlineWidth=2), BTN], [
        obj("Icon", [rect(8, 14, 60, 60), img("#ffffff", preserveAspect=True, raycastTarget=False)]),
        obj("Level", [rect(68, 0, 80, 88), text("", 20, weight="Bold", shadowColor="#0a0f1acc")]),
    ]))
def small_button(name, x, y, w, h, label, color="#2f7de1", size=22, key=False):
    return obj(name, [rect(x, y, w, h), img(color, cornerRadius=12, outlineColor="#0a0f1a80", outlineWidth=2), BTN],
               [obj("Label", [stretch(), text(label, size, key=key, weight="Bold")])])
detail = obj("Detail", [rect(332, 12, 640, 476), img("#18223a", cornerRadius=16, outlineColor="#33456a", outlineWidth=2)], [
    obj("IconBack", [rect(16, 16, 104, 104), img("#0f1626", cornerRadius=18)]),
    obj("Icon", [rect(20, 20, 96, 96), img("#ffffff", preserveAspect=True, raycastTarget=False)]),
    obj("Title", [rect(136, 16, 436, 44), text("", 26, weight="Bold", align="Left", shadowColor="#0a0f1acc")]),
    small_button("InfoButton", 580, 16, 44, 44, "?", color="#3b5574", size=24),
    obj("DamageMana", [rect(136, 66, 488, 56), text("", 20, align="Left", valign="Top")]),
    obj("Bonus", [rect(16, 136, 608, 56), text("", 20, color="#7ce88c", align="Left", valign="Top")]),
    obj("CastLevel", [rect(16, 204, 608, 64), img("#0f1626", cornerRadius=14)], [
        obj("Caption", [rect(16, 0, 300, 64), text("시전 레벨", 22, key=True, color="#c8d2e8", align="Left")]),
        small_button("Down", 360, 8, 56, 48, "<", size=26),
        obj("Value", [rect(420, 0, 120, 64), text("", 24, weight="Bold")]),
        small_button("Up", 544, 8, 56, 48, ">", size=26),
    ]),
    obj("ExpBar", [rect(16, 412, 320, 32)], [
        obj("Frame", [stretch(), img("#0a0f1a", cornerRadius=10, outlineColor="#6b4c8a", outlineWidth=2)]),
        obj("Fill", [stretch(3, 3, 3, 3), img("#ff3d6f", cornerRadius=8, fillMethod="Horizontal", fillAmount=0.5, raycastTarget=False)]),
        obj("Text", [stretch(), text("", 20, weight="Bold", shadowColor="#0a0f1acc")]),
    ], active=False),
    obj("Price", [rect(16, 400, 320, 56)], [
        obj("Icon", [rect(0, 8, 40, 40), img("#ffffff", icon="Money2", preserveAspect=True, raycastTarget=False)]),
        obj("Text", [rect(50, 0, 270, 56), text("", 26, weight="Bold", align="Left", color="#f5e6b8")]),
    ]),
    small_button("UpgradeButton", 352, 396, 132, 64, "강화하기", color="#3fb95a", key=True),
    small_button("EquipButton", 492, 396, 132, 64, "장착", key=True),
])
write("SorvikMagicView", {
    "comment": "The magic tab of the hero screen: the ten magics and the detail panel of the selected one.",
    "components": [{"type": "Canvas", "sortingOrder": 21},
                   {"type": "ViewBindings", "startActive": False, "fields": {
                       "contentsRootTrans": "RootView/Panel/Magics",
                       "upgradeRootTrans": "RootView/Panel/Detail",
                       "iconImage": "RootView/Panel/Detail/Icon",
                       "titleText": "RootView/Panel/Detail/Title",
                       "infoButton": "RootView/Panel/Detail/InfoButton",
                       "damageText": "RootView/Panel/Detail/DamageMana",
                       "bonusText": "RootView/Panel/Detail/Bonus",
                       "selectLevelText": "RootView/Panel/Detail/CastLevel/Value",
                       "downSelectButton": "RootView/Panel/Detail/CastLevel/Down",
                       "upSelectButton": "RootView/Panel/Detail/CastLevel/Up",
                       "expBarRoot": "RootView/Panel/Detail/ExpBar",
                       "expFill": "RootView/Panel/Detail/ExpBar/Fill",
                       "expText": "RootView/Panel/Detail/ExpBar/Text",
                       "priceRoot": "RootView/Panel/Detail/Price",
                       "priceIcon": "RootView/Panel/Detail/Price/Icon",
                       "priceText": "RootView/Panel/Detail/Price/Text",
                       "upgradeButton": "RootView/Panel/Detail/UpgradeButton",
                       "upgradeLabel": "RootView/Panel/Detail/UpgradeButton/Label",
                       "equipButton": "RootView/Panel/Detail/EquipButton",
                       "equipLabel": "RootView/Panel/Detail/EquipButton/Label"}}],
    "children": [obj("RootView", [stretch()], [
        obj("Panel", [stretch(), img(PANEL, cornerRadius=18, outlineColor=OUTLINE, outlineWidth=2)], [
            obj("Magics", [rect(0, 0, 332, 500)], magic_rows),
            detail,
        ])])],
})

# ---------------- SorvikMagicSlotView
slots = []
for i in range(8):
    slots.append(obj(f"Slot{i+1}", [rect(i * 92, 0, 80, 80), img("#2a3a5c", cornerRadius=14, outlineColor="#4a5f8a", outlineWidth=2), BTN], [
        obj("Icon", [rect(6, 6, 68, 68), img("#ffffff", preserveAspect=True, raycastTarget=False)]),
        obj("Number", [rect(0, 84, 80, 28), text(str(i + 1), 20, color="#c8d2e8")]),
    ]))
write("SorvikMagicSlotView", {
    "comment": "The slot chooser of the magic tab: eight battle slots over a dimmed screen.",
    "components": [{"type": "Canvas", "sortingOrder": 60},
                   {"type": "ViewBindings", "startActive": False, "fields": {
                       "contentsRootTrans": "RootView/Panel/Slots",
                       "closeButton": "RootView/Panel/CloseButton"}}],
    "children": [obj("RootView", [stretch()], [
        obj("Dim", [stretch(), img("#05080fa0", shape="Rect")]),
        obj("Panel", [{"type": "RectTransform", "anchor": [0.5, 0.5], "size": [820, 276]},
                      img("#0f1626f2", cornerRadius=22, outlineColor=OUTLINE, outlineWidth=2)], [
            obj("TitleBar", [rect(0, 0, 820, 68), img("#24324f", cornerRadius=22)]),
            obj("TitleBarBase", [rect(0, 44, 820, 24), img("#24324f", shape="Rect")]),
            obj("Title", [rect(28, 0, 680, 68), text("장착", 26, key=True, weight="Bold")]),
            obj("CloseButton", [rect(752, 10, 48, 48), img("#2f7de1", cornerRadius=12), BTN], [
                obj("Icon", [rect(8, 8, 32, 32), img("#ffffff", icon="Close", raycastTarget=False)])]),
            obj("Hint", [rect(28, 80, 764, 36), text("장착할 슬롯을 선택하세요", 20, key=True, color="#c8d2e8")]),
            obj("Slots", [rect(46, 128, 728, 120)], slots),
        ])])],
})
