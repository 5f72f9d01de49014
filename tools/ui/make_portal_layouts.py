#!/usr/bin/env python3
"""Writes the layouts of the portal screens into assets/ui: PortalStageSelectView (the hub, with
its rift), PortalResUpgradeView (five upgrades that each spend one resource number of all six
areas), PortalNormalStageSelectView (the dimension level, the stage chooser, the power check and
the options) and PortalBossStageSelectView (boss stages, keys, first rewards, subjugation).
Usage: tools/ui/make_portal_layouts.py [assets/ui]"""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sorvik_layouts import obj, rect, stretch, img, text, OUTLINE  # noqa: E402
from panel_kit import writer, button, title_frame  # noqa: E402

OUT = sys.argv[1] if len(sys.argv) > 1 else "assets/ui"
write = writer(OUT, "tools/ui/make_portal_layouts.py")
frame = title_frame

# ---------------- PortalResUpgradeView
W, H = 1000, 580
AREAS = ["Forest", "Desert", "Mine", "Swamp", "Ruins", "Snow"]
selectors = [button(f"ButtonSetIdxSelect:{k}", 24, 76 + (k - 1) * 84, 220, 72, f"PortalResName-{k}", size=20, color="#2a3a5c")
             for k in range(1, 6)]
prices = []
for i, area in enumerate(AREAS):
    col, r = divmod(i, 3)
    prices.append(obj(f"row:{i + 1}", [rect(24 + col * 344, 148 + r * 64, 328, 56), img("#0f1626", cornerRadius=12)], [
        obj("Icon", [rect(8, 6, 44, 44), img("#ffffff", preserveAspect=True, raycastTarget=False)]),
        obj("Area", [rect(60, 0, 110, 56), text(area, 18, key=True, color="#c8d2e8", align="Left")]),
        obj("Text", [rect(170, 0, 150, 56), text("", 20, weight="Bold", align="Right")]),
    ]))
detail = obj("Detail", [rect(264, 76, 712, 480), img("#18223a", cornerRadius=16, outlineColor="#33456a", outlineWidth=2)], [
    obj("Title", [rect(24, 16, 560, 48), text("", 26, weight="Bold", align="Left", shadowColor="#0a0f1acc")]),
    button("ButtonInfo", 644, 16, 44, 44, "?", key=False, color="#3b5574", size=24),
    obj("Bonus", [rect(24, 76, 664, 56), text("", 22, color="#7ce88c", align="Left")]),
    obj("Prices", [rect(0, 0, 712, 480)], prices),
    button("ButtonUpgrade", 236, 372, 240, 84, "강화하기"),
])
write("PortalResUpgradeView", {
    "comment": "The portal resource upgrade: five upgrade buttons, the selected one's level, bonus and its price in each of the six areas.",
    "components": [{"type": "Canvas", "sortingOrder": 24},
                   {"type": "ViewBindings", "startActive": False, "fields": {
                       "closeButton": "RootView/Panel/ButtonClose",
                       "setIdxButtonsRootTrans": "RootView/Panel",
                       "detailInfoRootTrans": "RootView/Panel/Detail",
                       "upgradeButton": "RootView/Panel/Detail/ButtonUpgrade",
                       "infoButton": "RootView/Panel/Detail/ButtonInfo"}}],
    "children": [obj("RootView", [stretch()], [
        obj("Dim", [stretch(), img("#05080fb0", shape="Rect")]),
        obj("Panel", [rect((1280 - W) // 2, (720 - H) // 2 + 30, W, H), img("#0f1626f5", cornerRadius=20, outlineColor=OUTLINE, outlineWidth=2)],
            frame(W, "PortalResTitle") + selectors + [detail]),
    ])],
})

# ---------------- PortalStageSelectView
HW, HH = 1120, 560
def rift(x, y, d):
    """The rift: rings in the dimension colours around a dark core, with sparks."""
    rings = [(d, "#2dd4bf33", "#2dd4bf", 6), (d * 0.82, "#8b5cf644", "#a78bfa", 8),
             (d * 0.62, "#1e1038cc", "#c4b5fd", 5), (d * 0.40, "#0b0618", "#5eead4", 4)]
    parts = []
    for n, (size, fill, line, width) in enumerate(rings):
        off = (d - size) / 2
        parts.append(obj(f"Ring{n + 1}", [rect(round(off), round(off), round(size), round(size)),
            img(fill, shape="Circle", outlineColor=line, outlineWidth=width, raycastTarget=False)]))
    sparks = [(0.08, 0.30, 14), (0.86, 0.18, 10), (0.93, 0.62, 16), (0.16, 0.80, 10), (0.50, 0.02, 12), (0.62, 0.92, 14)]
    for n, (fx, fy, size) in enumerate(sparks):
        parts.append(obj(f"Spark{n + 1}", [rect(round(fx * d), round(fy * d), size, size),
            img("#99f6e4" if n % 2 else "#ddd6fe", shape="Circle", raycastTarget=False)]))
    return obj("Rift", [rect(x, y, d, d)], parts)

links = [("ButtonOpenPortalNormalStageSelectView", "PortalNormalStage", "#6d28d9"),
         ("ButtonOpenPortalBossStageSelectView", "PortalBossStage", "#9d174d"),
         ("ButtonOpenPortalEquipments", "PortalEquipment", "#0f766e"),
         ("ButtonOpenPortalWeaponView", "PortalWeapon", "#0f766e"),
         ("ButtonOpenPortalPolymorphView", "PortalPolymorph", "#0f766e"),
         ("ButtonOpenPortalResUpgradeView", "PortalResTitle", "#0f766e")]
buttons = []
for n, (name, key, color) in enumerate(links):
    col, r = divmod(n, 3) if False else (n % 2, n // 2)
    buttons.append(button(name, 520 + col * 290, 84 + r * 132, 270, 112, key, size=24, color=color))
write("PortalStageSelectView", {
    "comment": "The portal hub: the rift and the links to the portal's stage screens, equipment, weapons, polymorphs and resource upgrade.",
    "components": [{"type": "Canvas", "sortingOrder": 22},
                   {"type": "ViewBindings", "startActive": False, "fields": {
                       "closeButton": "RootView/Panel/ButtonClose",
                       **{name: f"RootView/Panel/{name}" for name, _, _ in links}}}],
    "children": [obj("RootView", [stretch()], [
        obj("Dim", [stretch(), img("#05080fc0", shape="Rect")]),
        obj("Panel", [rect((1280 - HW) // 2, (720 - HH) // 2 + 30, HW, HH), img("#0c0a1af5", cornerRadius=20, outlineColor="#6d5bd0", outlineWidth=2)],
            frame(HW, "Portal") + [
                rift(60, 84, 380),
                obj("Hint", [rect(40, 480, 440, 64), text("PortalHubHint-1", 18, key=True, color="#c4b5fd", wrap=True)]),
            ] + buttons),
    ])],
})

# ---------------- the two portal stage screens
SW, SH = 1120, 592
SOFT = "#c8d2e8"
def label(name, x, y, w, h, size=22, color="#eef2fa", align="Left", **kw):
    return obj(name, [rect(x, y, w, h), text("", size, color=color, align=align, **kw)])

def card(name, x, y, w, h, children):
    return obj(name, [rect(x, y, w, h), img("#161233", cornerRadius=16, outlineColor="#4c3f8f", outlineWidth=2)], children)

def chooser(prefix, y, field):
    """The stage chooser: arrows around the chosen stage (typed into, or shown)."""
    middle = (obj("StageNum", [rect(96, 0, 200, 64), img("#0b0618", cornerRadius=12, outlineColor="#a78bfa", outlineWidth=2),
                               {"type": "InputField", "fontSize": 30, "characterLimit": 12, "placeholder": "1"}])
              if field else obj("StageNum", [rect(96, 0, 200, 64), img("#0b0618", cornerRadius=12, outlineColor="#a78bfa", outlineWidth=2)],
                                [obj("Text", [stretch(), text("", 30, weight="Bold")])]))
    return obj("Chooser", [rect(24, y, 392, 64)], [
        button("ButtonLeft", 0, 0, 80, 64, "<", key=False, color="#4c3f8f", size=30),
        middle,
        button("ButtonRight", 312, 0, 80, 64, ">", key=False, color="#4c3f8f", size=30)])

def stage_frame(title):
    return frame(SW, title) + [button("ButtonInfo", SW - 124, 8, 52, 40, "?", key=False, color="#3b5574", size=24)]

def stage_view(name, comment, fields, children):
    write(name, {
        "comment": comment,
        "components": [{"type": "Canvas", "sortingOrder": 23},
                       {"type": "ViewBindings", "startActive": False, "fields": fields}],
        "children": [obj("RootView", [stretch()], [
            obj("Dim", [stretch(), img("#05080fc0", shape="Rect")]),
            obj("Panel", [rect((1280 - SW) // 2, 116, SW, SH), img("#0c0a1af5", cornerRadius=20, outlineColor="#6d5bd0", outlineWidth=2)],
                stage_frame("PortalNormalStage" if "Normal" in name else "PortalBossStage") + children),
        ])],
    })

# The normal stages: the dimension level card on the left, the stage card on the right.
level_card = card("Level", 24, 76, 520, 300, [
    label("Title", 24, 16, 472, 48, 30, weight="Bold", color="#ddd6fe"),
    obj("ExpBar", [rect(24, 80, 472, 36), img("#0b0618", cornerRadius=12, outlineColor="#4c3f8f", outlineWidth=2)], [
        obj("Fill", [stretch(3, 3, 3, 3), img("#0f766e", cornerRadius=10, fillMethod="Horizontal", fillAmount=0, raycastTarget=False)]),
        obj("Percent", [stretch(), text("", 20, weight="Bold", shadowColor="#0a0f1acc")])]),
    obj("BonusTitle", [rect(24, 136, 472, 32), text("PortalLevelBonus", 20, key=True, color=SOFT, align="Left")]),
    label("DimensionPower", 24, 172, 472, 40, 24, color="#7ce88c"),
    label("MagicPower", 24, 216, 472, 40, 24, color="#7ce88c"),
])
options = [("ButtonAutoRetry", "자동 재시도"), ("ButtonLimitStageNum", "PortalLimitStage"),
           ("ButtonAutoPotion", "자동 물약")]
option_buttons = [button(n, 24 + i * 168, 56, 156, 64, k, size=20, color="#2a3a5c") for i, (n, k) in enumerate(options)]
option_buttons += [button("ButtonAttackSpeed:0", 24, 132, 240, 56, "보통", size=20, color="#2a3a5c"),
                   button("ButtonAttackSpeed:1", 276, 132, 240, 56, "빠르게", size=20, color="#2a3a5c")]
options_card = card("AutoSetting", 24, 392, 520, 192, [
    obj("Title", [rect(24, 12, 472, 36), text("자동 전투 설정", 20, key=True, color=SOFT, align="Left")])] + option_buttons)
stage_card = card("Stage", 560, 76, 536, 508, [
    label("HighStage", 24, 16, 488, 40, 24, color="#f5d06b"),
    obj("ChooseTitle", [rect(24, 64, 488, 32), text("PortalChooseStage", 20, key=True, color=SOFT, align="Left")]),
    chooser("Normal", 104, True),
    label("EnemyLevel", 432, 104, 96, 64, 22, color=SOFT),
    label("Power", 24, 188, 488, 48, 22, wrap=True),
    button("ButtonShowRank", 24, 276, 236, 72, "PortalRank", size=22, color="#3b5574"),
    button("ButtonNormalBattleStart", 276, 276, 236, 72, "BattleStart", size=26, color="#6d28d9"),
    obj("Hint", [rect(24, 372, 488, 112), text("PortalNormalHint", 18, key=True, color="#c4b5fd", wrap=True)]),
])
P = "RootView/Panel"
stage_view("PortalNormalStageSelectView",
           "The portal normal stages: the dimension level with its experience and bonuses, the stage chooser, the power check, the options and the rank.",
           {"closeButton": f"{P}/ButtonClose", "infoButton": f"{P}/ButtonInfo",
            "plevelText": f"{P}/Level/Title", "plevelExpPerText": f"{P}/Level/ExpBar/Percent",
            "plevelExpBarImage": f"{P}/Level/ExpBar/Fill",
            "plevelAntiDimensionPowerText": f"{P}/Level/DimensionPower", "plevelMPowerText": f"{P}/Level/MagicPower",
            "normalHighStageNumText": f"{P}/Stage/HighStage",
            "normalStageNumInputField": f"{P}/Stage/Chooser/StageNum",
            "leftButton": f"{P}/Stage/Chooser/ButtonLeft", "rightButton": f"{P}/Stage/Chooser/ButtonRight",
            "normalStageLevelText": f"{P}/Stage/EnemyLevel",
            "normalStageApproriateAntiDPowerText": f"{P}/Stage/Power",
            "rankButton": f"{P}/Stage/ButtonShowRank", "battleStartButton": f"{P}/Stage/ButtonNormalBattleStart",
            "autoSettingRootTrans": f"{P}/AutoSetting"},
           [level_card, options_card, stage_card])

# The boss stages: the stage card with its keys, the first rewards and subjugation.
boss_card = card("Stage", 24, 76, 620, 508, [
    label("HighStage", 24, 16, 572, 40, 24, color="#f5d06b"),
    obj("ChooseTitle", [rect(24, 64, 572, 32), text("PortalChooseStage", 20, key=True, color=SOFT, align="Left")]),
    chooser("Boss", 104, False),
    label("EnemyLevel", 432, 104, 164, 64, 22, color=SOFT),
    label("Power", 24, 188, 572, 48, 22, wrap=True),
    obj("Keys", [rect(24, 252, 572, 64), img("#0b0618", cornerRadius=12)], [
        obj("Icon", [rect(12, 10, 44, 44), img("#ffffff", icon="Key", preserveAspect=True, raycastTarget=False)]),
        obj("Count", [rect(68, 0, 200, 64), text("", 28, weight="Bold", align="Left")]),
        obj("Time", [rect(300, 0, 260, 64), text("", 24, color="#99f6e4", align="Right")])]),
    button("ButtonBattleStart", 192, 336, 236, 80, "BattleStart", size=26, color="#9d174d"),
    obj("Hint", [rect(24, 428, 572, 64), text("PortalBossHint", 18, key=True, color="#c4b5fd", wrap=True)]),
])
first_card = card("FirstReward", 660, 76, 436, 236, [
    obj("Title", [rect(24, 12, 388, 36), text("최초 보상", 22, key=True, weight="Bold", color="#f5d06b", align="Left")]),
    label("Stage", 24, 56, 388, 40, 24),
    obj("Amount", [rect(24, 100, 388, 48)], [
        obj("Icon", [rect(0, 2, 44, 44), img("#ffffff", icon="Money2", preserveAspect=True, raycastTarget=False)]),
        obj("Text", [rect(56, 0, 332, 48), text("", 26, weight="Bold", align="Left")])]),
    button("ButtonGetFirstReward", 24, 156, 388, 64, "받기", size=22, color="#2a3a5c"),
])
subj_card = card("Subjugation", 660, 328, 436, 256, [
    obj("Title", [rect(24, 12, 388, 36), text("소탕", 22, key=True, weight="Bold", align="Left")]),
    obj("Hint", [rect(24, 52, 388, 72), text("PortalSubjugationHint", 18, key=True, color=SOFT, wrap=True, align="Left")]),
    button("ButtonSubjugationViewTypeSelectAll:1", 24, 140, 184, 80, "소탕", size=22, color="#0f766e"),
    button("ButtonSubjugationViewTypeSelectAll:2", 228, 140, 184, 80, "전체 소탕", size=22, color="#0f766e"),
])
stage_view("PortalBossStageSelectView",
           "The portal boss stages: the stage chooser, the power check, the keys with the time to the next, the first rewards in order and subjugation.",
           {"closeButton": f"{P}/ButtonClose", "infoButton": f"{P}/ButtonInfo",
            "highStageNumText": f"{P}/Stage/HighStage", "stageNumText": f"{P}/Stage/Chooser/StageNum/Text",
            "leftButton": f"{P}/Stage/Chooser/ButtonLeft", "rightButton": f"{P}/Stage/Chooser/ButtonRight",
            "stageLevelText": f"{P}/Stage/EnemyLevel", "keyCountText": f"{P}/Stage/Keys/Count",
            "keyAddTimeText": f"{P}/Stage/Keys/Time", "stageApproriateAntiDPowerText": f"{P}/Stage/Power",
            "battleStartButton": f"{P}/Stage/ButtonBattleStart",
            "firstRewardStageText": f"{P}/FirstReward/Stage", "firstRewardText": f"{P}/FirstReward/Amount/Text",
            "firstRewardButton": f"{P}/FirstReward/ButtonGetFirstReward",
            "subjugationOneButton": f"{P}/Subjugation/ButtonSubjugationViewTypeSelectAll:1",
            "subjugationAllButton": f"{P}/Subjugation/ButtonSubjugationViewTypeSelectAll:2"},
           [boss_card, first_card, subj_card])
