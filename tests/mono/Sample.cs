// Test record classes with every member shape the saved records use.
using System;
using System.Collections.Generic;
using Farcount;

[Serializable]
public class NrbfSample {
  public DateTime created;
  public bool flag;
  public int count;
  public long big;
  public float ratio;
  public double precise;
  public int language;
  private List<int> _numbers;
  public string name;
  public string missing;
  public Dictionary<MoneyType, BigDouble> moneys;
  public List<string> notes;
  public Dictionary<BookType, List<Entry>> books;
  public Dictionary<AchievementType, Progress> progress;
  public UpgradeType kind;
  public BigDouble amount;
  public Dictionary<int, long> levels;
  public Dictionary<int, BigDouble> exps;
  public Dictionary<int, int> slots;
  public List<Entry> entries;
  public Entry single;
  public Derived derived;
  public Derived nothing;
  public List<int> emptyA;
  public List<int> emptyB;

  [Serializable]
  public class Entry {
    public int idx;
    public bool done;
    public List<Entry.Detail> details;
    [Serializable]
    public class Detail {
      public long idx;
      public UpgradeType kind;
    }
  }
  [Serializable]
  public class Progress {
    public AchievementType type;
    public BigDouble point;
    public BigDouble total;
  }
  [Serializable]
  public class Base {
    public long clearStageNum;
    public long selectStageNum;
  }
  [Serializable]
  public class Derived : Base {
    public int keyCount;
    public DateTime keyAddTime;
  }

  public NrbfSample() {
    created = DateTime.MinValue;
    _numbers = new List<int>();
    name = "";
    moneys = new Dictionary<MoneyType, BigDouble>();
    notes = new List<string>();
    books = new Dictionary<BookType, List<Entry>>();
    progress = new Dictionary<AchievementType, Progress>();
    levels = new Dictionary<int, long>();
    exps = new Dictionary<int, BigDouble>();
    slots = new Dictionary<int, int>();
    entries = new List<Entry>();
    single = new Entry();
    derived = new Derived();
    emptyA = new List<int>();
    emptyB = new List<int>();
  }

  public List<int> numbers { get { return _numbers; } }
}
