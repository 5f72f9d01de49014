// The named object graphs the compatibility tests build on both sides.
using System;
using System.Collections.Generic;
using Farcount;

public static class Graphs {
  public static object Build(string name) {
    switch (name) {
      case "sample-new": return new NrbfSample();
      case "sample-rich": return SampleRich();
      case "sample-shared": return SampleShared();
    }
    throw new ArgumentException("unknown graph " + name);
  }

  static NrbfSample SampleRich() {
    var s = new NrbfSample();
    s.created = new DateTime(2024, 3, 5, 6, 7, 8, DateTimeKind.Utc).AddTicks(1234567);
    s.flag = true;
    s.count = -123456;
    s.big = 9007199254740993L;
    s.ratio = 0.1f;
    s.precise = 1.0 / 3.0;
    s.language = 23;
    s.numbers.Add(3); s.numbers.Add(1); s.numbers.Add(2);
    s.name = "마법사 Brambleway";
    s.missing = null;
    s.moneys[MoneyType.Money1] = new BigDouble(1.2345678901234567, 308000000000L);
    s.moneys[MoneyType.Money2] = new BigDouble(9.99999, -300);
    s.moneys[MoneyType.Forest1] = new BigDouble(0, 0);
    s.moneys[(MoneyType)606] = new BigDouble(5, 1);
    s.notes.Add("첫째"); s.notes.Add("second"); s.notes.Add("첫째"); s.notes.Add(null); s.notes.Add("");
    var e1 = new NrbfSample.Entry { idx = 1, done = true, details = new List<NrbfSample.Entry.Detail>() };
    e1.details.Add(new NrbfSample.Entry.Detail { idx = 7, kind = UpgradeType.Staff });
    var e2 = new NrbfSample.Entry { idx = 2, done = false, details = new List<NrbfSample.Entry.Detail>() };
    s.books[BookType.Resources] = new List<NrbfSample.Entry> { e1, e2 };
    s.books[BookType.Enemy] = new List<NrbfSample.Entry>();
    s.progress[AchievementType.KillBossCount] = new NrbfSample.Progress {
      type = AchievementType.KillBossCount, point = new BigDouble(1.5, 3), total = new BigDouble(2, 0) };
    s.progress[AchievementType.PlayTime] = new NrbfSample.Progress {
      type = AchievementType.PlayTime, point = new BigDouble(0, 0), total = new BigDouble(0, 0) };
    s.kind = UpgradeType.Sword;
    s.amount = new BigDouble(-4.25, 12);
    s.levels[1] = 1; s.levels[5] = long.MaxValue; s.levels[-3] = long.MinValue;
    s.exps[2] = new BigDouble(3, 4);
    for (int i = 1; i <= 8; i++) s.slots[i] = i;
    s.slots.Remove(4);
    s.slots[9] = 44;
    for (int i = 0; i < 5; i++) s.entries.Add(new NrbfSample.Entry { idx = 10 + i, details = new List<NrbfSample.Entry.Detail>() });
    s.entries.RemoveAt(1);
    s.single = new NrbfSample.Entry { idx = 99, done = true };
    s.derived = new NrbfSample.Derived { keyCount = 4, keyAddTime = new DateTime(2023, 12, 31, 23, 59, 59, DateTimeKind.Utc),
                                         clearStageNum = 20, selectStageNum = 21 };
    s.nothing = null;
    s.emptyA.Add(1); s.emptyA.Clear();
    return s;
  }

  static NrbfSample SampleShared() {
    var s = SampleRich();
    var shared = new NrbfSample.Entry { idx = 5, details = new List<NrbfSample.Entry.Detail>() };
    s.entries.Add(shared);
    s.single = shared;
    s.books[BookType.Enemy].Add(shared);
    return s;
  }
}
