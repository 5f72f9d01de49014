#!/usr/bin/env python3
"""Writes the layouts of the cloud screens into assets/ui: SaveView (cloud save and load with the
player's id) and LeaderboardView (the games service's
three boards: the top 25 with the player's own rank).
Usage: tools/ui/make_cloud_layouts.py [assets/ui]"""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sorvik_layouts import obj, rect, stretch, img, text, OUTLINE  # noqa: E402
from panel_kit import writer, button, title_frame  # noqa: E402

OUT = sys.argv[1] if len(sys.argv) > 1 else "assets/ui"
write = writer(OUT, "tools/ui/make_cloud_layouts.py")


def frame(w, h, title_key, children):
    return title_frame(w, title_key) + children

# ---------------- SaveView
SW, SH = 720, 520
write("SaveView", {
    "comment": "The cloud save screen: save, load (with its cool-down label), the signed-in player's id and the leaderboards.",
    "components": [{"type": "Canvas", "sortingOrder": 80},
                   {"type": "ViewBindings", "startActive": False, "fields": {
                       "closeButton": "RootView/Panel/ButtonClose",
                       "cloudSaveButton": "RootView/Panel/ButtonCloudSave",
                       "cloudLoadButton": "RootView/Panel/ButtonCloudLoad",
                       "cloudLoadImage": "RootView/Panel/ButtonCloudLoad",
                       "cloudLoadText": "RootView/Panel/ButtonCloudLoad/Label",
                       "idText": "RootView/Panel/Id",
                       "leaderboardButton": "RootView/Panel/ButtonShowLeaderboard"}}],
    "children": [obj("RootView", [stretch()], [
        obj("Dim", [stretch(), img("#05080fb0", shape="Rect")]),
        obj("Panel", [rect((1280 - SW) // 2, (720 - SH) // 2, SW, SH), img("#0f1626f5", cornerRadius=20, outlineColor=OUTLINE, outlineWidth=2)],
            frame(SW, SH, "클라우드 저장", [
                obj("Info", [rect(40, 80, SW - 80, 96), text("게임 삭제시 데이터가 사라집니다. 반드시 클라우드 저장하기를 해주세요.", 22, key=True, color="#c8d2e8", wrap=True)]),
                button("ButtonCloudSave", 60, 196, 280, 120, "저장하기"),
                button("ButtonCloudLoad", SW - 340, 196, 280, 120, "불러오기"),
                obj("IdBack", [rect(40, 344, SW - 80, 60), img("#0a0f1a", cornerRadius=14)]),
                obj("Id", [rect(56, 344, SW - 112, 60), text("", 20, color="#8fa3c8", align="Left")]),
                button("ButtonShowLeaderboard", 220, 424, 280, 64, "리더보드", color="#6d28d9", size=22),
            ])),
    ])],
})

# ---------------- LeaderboardView
LW, LH = 1000, 640
BOARDS = ["leaderboard_total_magic_power", "leaderboard_highest_devildom_stage", "leaderboard_highest_portal_stage"]
ROWS = 25
ROW_H = 30
PER_COLUMN = 13
COL_W = (LW - 96) // 2 - 8
tabs = []
for n, board in enumerate(BOARDS, 1):
    tabs.append(button(f"ButtonBoard:{n}", 24 + (n - 1) * 320, 72, 304, 52, f"LeaderboardName-{n}", size=20, color="#2a3a5c"))
rows = []
for i in range(1, ROWS + 1):
    col, r = divmod(i - 1, PER_COLUMN)
    rows.append(obj(f"row:{i}", [rect(col * (COL_W + 16), r * ROW_H, COL_W, ROW_H - 3), img("#1c2740", cornerRadius=8)], [
        obj("Rank", [rect(10, 0, 56, ROW_H - 3), text("", 18, weight="Bold", align="Left")]),
        obj("Name", [rect(70, 0, COL_W - 200, ROW_H - 3), text("", 18, align="Left")]),
        obj("Score", [rect(COL_W - 126, 0, 116, ROW_H - 3), text("", 18, weight="Bold", align="Right")]),
    ], active=False))
write("LeaderboardView", {
    "comment": "The games service's boards: a tab per board, the top 25 and the player's own rank.",
    "components": [{"type": "Canvas", "sortingOrder": 84},
                   {"type": "ViewBindings", "startActive": False, "fields": {
                       "closeButton": "RootView/Panel/ButtonClose",
                       "rowRoot": "RootView/Panel/List/Rows",
                       "statusText": "RootView/Panel/Status",
                       "mineText": "RootView/Panel/Mine/Text",
                       **{f"board{n}Button": f"RootView/Panel/ButtonBoard:{n}" for n in range(1, len(BOARDS) + 1)}}}],
    "children": [obj("RootView", [stretch()], [
        obj("Dim", [stretch(), img("#05080fb0", shape="Rect")]),
        obj("Panel", [rect((1280 - LW) // 2, (720 - LH) // 2, LW, LH), img("#0f1626f5", cornerRadius=20, outlineColor=OUTLINE, outlineWidth=2)],
            frame(LW, LH, "리더보드", tabs + [
                obj("List", [rect(48, 140, LW - 96, PER_COLUMN * ROW_H)], [
                    obj("Rows", [rect(0, 0, LW - 96, PER_COLUMN * ROW_H)], rows)]),
                obj("Status", [rect(48, 300, LW - 96, 80), text("", 22, color="#c8d2e8", wrap=True)]),
                obj("Mine", [rect(48, 556, LW - 96, 60), img("#24324f", cornerRadius=14)], [
                    obj("Text", [stretch(16, 0, 16, 0), text("", 22, weight="Bold", align="Left")])]),
            ])),
    ])],
})
