#!/usr/bin/env python3
"""Writes the layouts of the adventure stage screens (assets/ui/StageSelectView.json,
NormalStageSelectView.json, BossStageSelectView.json). Run from the repository root after
changing the look; the layouts are data, so the game needs no rebuild. They are generated
(assets/GENERATED.md): change this script, not the JSON; scripts/check compares them with its
output."""
import json
import os

PANEL = [24, 116, 1232, 580]
WHITE = "#eef2fa"
SOFT = "#c8d2e8"
BLUE = "#2f7de1"
BLUE_OFF = "#2a3a5c"
CARD = "#1b2640"
LINE = "#4a5f8a"
GOLD = "#f5d06b"


def node(name, *components, children=None, active=None):
    n = {"name": name, "components": list(components)}
    if active is not None:
        n["active"] = active
    if children:
        n["children"] = children
    return n


def rect(x, y, w, h):
    return {"type": "RectTransform", "rect": [x, y, w, h]}


def stretch():
    return {"type": "RectTransform", "stretch": [0, 0, 0, 0]}


def image(color, radius=None, **extra):
    c = {"type": "Image", "color": color}
    if radius is not None:
        c["cornerRadius"] = radius
    c.update(extra)
    return c


def text(size=24, color=WHITE, **extra):
    c = {"type": "Text", "fontSize": size, "color": color}
    c.update(extra)
    return c


def button():
    return {"type": "Button"}


def label(name, r, size=24, color=WHITE, **extra):
    return node(name, rect(*r), text(size, color, **extra))


def text_button(name, r, key, color=BLUE, size=24, radius=14):
    return node(name, rect(*r), image(color, radius, outlineColor="#0a0f1a80", outlineWidth=2), button(),
                children=[node("Label", stretch(), text(size, WHITE, locKey=key, weight="Bold"))])


def icon_button(name, r, icon, color=BLUE):
    return node(name, rect(*r), image(color, 12, outlineColor="#0a0f1a80", outlineWidth=2), button(),
                children=[node("Icon", {"type": "RectTransform", "stretch": [8, 8, 8, 8]},
                               {"type": "Image", "color": "#ffffff", "icon": icon, "preserveAspect": True})])


def frame(children):
    """The dim, the panel with its title bar, the area name and the close button."""
    w = PANEL[2]
    head = [
        node("TitleBar", rect(0, 0, w, 68), image("#24324f", 18)),
        node("TitleBarBase", rect(0, 44, w, 24), image("#24324f", shape="Rect")),
        node("TitleLine", rect(0, 68, w, 2), image(LINE, shape="Rect")),
        label("NameText", [28, 0, 640, 68], 28, GOLD, weight="Bold", align="Left", text="Forest"),
        icon_button("CloseButton", [w - 64, 10, 48, 48], "Close"),
    ]
    return [
        node("Dim", stretch(), image("#05080fb0", shape="Rect")),
        node("Panel", rect(*PANEL), image("#0f1626f5", 18, outlineColor=LINE, outlineWidth=2),
             children=head + children),
    ]


def view(comment, fields, children):
    return {
        "comment": comment,
        "components": [
            {"type": "Canvas", "sortingOrder": 20},
            {"type": "ViewBindings", "startActive": False, "fields": fields},
        ],
        "children": [node("RootView", stretch(), children=frame(children))],
    }


def level_buttons(x, y):
    keys = ["1단계", "2단계", "3단계"]
    return node("LevelButtons", rect(x, y, 200, 3 * 72), children=[
        text_button("Level%d" % (i + 1), [0, i * 76, 200, 64], keys[i], BLUE_OFF, 26) for i in range(3)])


def stage_select_view():
    areas = ["Forest", "Mine", "Desert", "Ruins", "Swamp", "Snow"]
    area_buttons = node("AreaButtons", rect(28, 88, 1176, 60), children=[
        text_button(a + "Button", [i * 198, 0, 186, 60], a, BLUE_OFF, 24) for i, a in enumerate(areas)])
    cards = []
    entries = [("EquipmentButton", "장비 제작", "StageSelectHint-1", "Equipment_1"),
               ("NormalStageButton", "일반 스테이지", "StageSelectHint-2", "Star"),
               ("BossStageButton", "보스 스테이지", "StageSelectHint-3", "Key")]
    for i, (name, title, hint, icon) in enumerate(entries):
        cards.append(node(name, rect(28 + i * 400, 172, 376, 376),
                          image(CARD, 18, outlineColor=LINE, outlineWidth=2), button(), children=[
            node("IconBack", rect(128, 36, 120, 120), image("#24324f", 60, shape="Circle")),
            node("Icon", rect(140, 48, 96, 96), {"type": "Image", "color": "#ffffff", "icon": icon,
                                                  "preserveAspect": True}),
            label("Title", [16, 176, 344, 48], 30, WHITE, locKey=title, weight="Bold"),
            label("Hint", [28, 232, 320, 120], 22, SOFT, locKey=hint, wrap=True, valign="Top"),
        ]))
    fields = {
        "nameText": "RootView/Panel/NameText",
        "areaButtonsRootTrans": "RootView/Panel/AreaButtons",
        "equipmentButton": "RootView/Panel/EquipmentButton",
        "normalStageButton": "RootView/Panel/NormalStageButton",
        "bossStageButton": "RootView/Panel/BossStageButton",
        "closeButton": "RootView/Panel/CloseButton",
    }
    return view("The area screen of the adventure: the six areas, and the area's equipment crafting, "
                "normal stages and boss stages.", fields, [area_buttons] + cards)


def normal_stage_select_view():
    back = node("StageLevelBack", rect(248, 88, 956, 392), image("#3a7d4f", 16))
    stages = []
    for i in range(10):
        col, row = i % 5, i // 5
        stages.append(node("Stage%d" % (1 + 5 * i), rect(22 + col * 186, 24 + row * 180, 168, 164),
                           image(BLUE, 16, outlineColor="#0a0f1a80", outlineWidth=2), button(), children=[
            label("Caption", [0, 14, 168, 30], 22, SOFT, locKey="스테이지"),
            label("Label", [0, 48, 168, 76], 48, WHITE, weight="Bold", text=str(1 + 5 * i)),
            node("Lock", rect(124, 116, 36, 36), {"type": "Image", "color": "#ffffff", "icon": "Lock",
                                                   "preserveAspect": True}),
        ]))
    back["children"] = [node("Stages", rect(0, 0, 956, 392), children=stages)]
    auto_button = text_button("AutoButton", [28, 496, 280, 64], "자동 전투 설정", BLUE_OFF, 24)
    options = ["자동 재시도", "지역 제한", "단계 제한", "자동 물약"]
    panel = node("AutoBattle", rect(324, 300, 880, 260),
                 image("#141c30", 16, outlineColor=LINE, outlineWidth=2), children=[
        label("Title", [24, 8, 600, 48], 26, GOLD, locKey="StageHint-4", weight="Bold", align="Left"),
        node("HelpButton", rect(812, 10, 48, 48), image("#5a6272", 24, outlineColor="#0a0f1a80", outlineWidth=2),
             button(), children=[node("Label", stretch(), text(28, WHITE, weight="Bold", text="?"))]),
        node("Options", rect(24, 68, 832, 72), children=[
            text_button("Option%d" % (i + 1), [i * 212, 0, 196, 64], k, BLUE_OFF, 22)
            for i, k in enumerate(options)]),
        label("SpeedTitle", [24, 160, 250, 72], 24, SOFT, locKey="공격 속도", align="Left"),
        text_button("SpeedNormal", [288, 164, 220, 64], "보통", "#2c4a36", 24),
        text_button("SpeedFast", [528, 164, 220, 64], "빠르게", "#2c4a36", 24),
    ], active=False)
    fields = {
        "nameText": "RootView/Panel/NameText",
        "contentRootTrans": "RootView/Panel/StageLevelBack/Stages",
        "levelButtonsRootTrans": "RootView/Panel/LevelButtons",
        "autoBattleObj": "RootView/Panel/AutoBattle",
        "stageLevelBackImage": "RootView/Panel/StageLevelBack",
        "autoButtonImage": "RootView/Panel/AutoButton",
        "autoOptionButtonsRootTrans": "RootView/Panel/AutoBattle/Options",
        "autoHelpButton": "RootView/Panel/AutoBattle/HelpButton",
        "attackSpeedNormalButton": "RootView/Panel/AutoBattle/SpeedNormal",
        "attackSpeedFastButton": "RootView/Panel/AutoBattle/SpeedFast",
        "closeButton": "RootView/Panel/CloseButton",
    }
    return view("The normal stages of an area: the level, entry every five stages and the "
                "automatic-battle options.", fields,
                [level_buttons(28, 88), back, auto_button, panel])


def boss_row(n):
    return node("Boss%d" % n, rect(16, 16 + (n - 1) * 122, 924, 110), image("#0f1626d0", 14), children=[
        node("IconBack", rect(12, 7, 96, 96), image("#24324f", 48, shape="Circle")),
        node("Icon", rect(16, 11, 88, 88), {"type": "Image", "color": "#ffffff", "icon": "Boss_1",
                                             "preserveAspect": True}),
        node("BossButton", rect(124, 11, 300, 88), image(BLUE, 14, outlineColor="#0a0f1a80", outlineWidth=2),
             button(), children=[node("Title", stretch(), text(24, WHITE, weight="Bold", text="Boss"))]),
        node("KeyIcon", rect(440, 22, 44, 44), {"type": "Image", "color": "#ffffff", "icon": "Key",
                                                 "preserveAspect": True}),
        label("KeyText", [488, 18, 110, 52], 28, WHITE, weight="Bold", align="Left", text="2/4"),
        label("KeyTimeText", [440, 66, 160, 36], 22, SOFT, align="Left", text=""),
        node("FirstRewardButton", rect(604, 11, 182, 88), image("#3fb95a", 14, outlineColor="#0a0f1a80",
                                                                 outlineWidth=2), button(), children=[
            label("Caption", [0, 6, 182, 30], 20, WHITE, locKey="최초 보상", weight="Bold"),
            node("Icon", rect(20, 42, 36, 36), {"type": "Image", "color": "#ffffff", "icon": "Money2",
                                                 "preserveAspect": True}),
            label("Amount", [60, 38, 116, 44], 24, WHITE, weight="Bold", align="Left", text="400"),
        ], active=False),
        text_button("SubjugationButton", [794, 11, 118, 88], "소탕", "#8c5ad0", 26),
    ])


def boss_stage_select_view():
    back = node("StageLevelBack", rect(248, 88, 956, 392), image("#3a7d4f", 16),
                children=[node("Rows", rect(0, 0, 956, 392), children=[boss_row(n) for n in (1, 2, 3)])])
    sub_button = text_button("SubjugationToggle", [28, 496, 280, 64], "소탕", "#8c5ad0", 26)
    panel = node("Subjugation", rect(324, 496, 880, 64), children=[
        text_button("All", [0, 0, 284, 64], "전체 소탕", "#6a46a8", 24),
        text_button("Area", [298, 0, 284, 64], "지역 소탕", "#6a46a8", 24),
        text_button("Level", [596, 0, 284, 64], "단계 소탕", "#6a46a8", 24),
    ], active=False)
    fields = {
        "nameText": "RootView/Panel/NameText",
        "contentRootTrans": "RootView/Panel/StageLevelBack/Rows",
        "levelButtonsRootTrans": "RootView/Panel/LevelButtons",
        "subjugationObj": "RootView/Panel/Subjugation",
        "stageLevelBackImage": "RootView/Panel/StageLevelBack",
        "subjugationButton": "RootView/Panel/SubjugationToggle",
        "closeButton": "RootView/Panel/CloseButton",
    }
    return view("The boss stages of an area: three bosses per level with their keys, first-clear "
                "rewards and subjugation.", fields, [level_buttons(28, 88), back, sub_button, panel])


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "ui")
    for name, build in (("StageSelectView", stage_select_view),
                        ("NormalStageSelectView", normal_stage_select_view),
                        ("BossStageSelectView", boss_stage_select_view)):
        with open(os.path.join(root, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(build(), f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
