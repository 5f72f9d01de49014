// Timing mode of the compatibility driver: the platform serializer saving and loading the
// same records the C++ benchmark does (bench/bench_save.cpp writes them with --write-records).
//   bench N DIR   for new and rich: reads DIR/<name>-{info,battle,version}.b64 into objects,
//                 then times N rounds of serialize + Base64 of the three ("encode/<name>") and
//                 of Base64 decode + deserialize ("decode/<name>"); prints "<what> <ns per op>"
//                 lines, "same-bytes/<name> yes|no" (our text written back unchanged) and the
//                 process's peak resident size ("max_rss_KiB <n>").
using System;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public static class Bench {
  static readonly string[] Records = { "info", "battle", "version" };

  public static int Run(int rounds, string dir) {
    foreach (var name in new[] { "new", "rich" }) {
      var texts = new string[Records.Length];
      var objects = new object[Records.Length];
      for (int i = 0; i < Records.Length; i++) {
        texts[i] = File.ReadAllText(Path.Combine(dir, name + "-" + Records[i] + ".b64")).Trim();
        objects[i] = Decode(texts[i]);
      }
      bool same = true;
      for (int i = 0; i < Records.Length; i++) same &= Encode(objects[i]) == texts[i];
      Console.WriteLine("same-bytes/" + name + " " + (same ? "yes" : "no"));
      Console.WriteLine("encode/" + name + " " + Time(rounds, () => { foreach (var o in objects) Encode(o); }));
      Console.WriteLine("decode/" + name + " " + Time(rounds, () => { foreach (var t in texts) Decode(t); }));
    }
    Console.WriteLine("max_rss_KiB " + PeakRssKiB());
    return 0;
  }

  static string Encode(object o) {
    var ms = new MemoryStream();
    new BinaryFormatter().Serialize(ms, o);
    return Convert.ToBase64String(ms.GetBuffer());
  }

  static object Decode(string text) {
    return new BinaryFormatter().Deserialize(new MemoryStream(Convert.FromBase64String(text)));
  }

  /// Nanoseconds per round, after a warm-up of a tenth of the rounds (at least 3).
  static long Time(int rounds, Action op) {
    for (int i = 0; i < Math.Max(3, rounds / 10); i++) op();
    var watch = Stopwatch.StartNew();
    for (int i = 0; i < rounds; i++) op();
    watch.Stop();
    return (long)(watch.Elapsed.TotalMilliseconds * 1e6 / rounds);
  }

  /// VmHWM of /proc/self/status: the most memory the process ever had resident.
  static long PeakRssKiB() {
    foreach (var line in File.ReadAllLines("/proc/self/status")) {
      if (line.StartsWith("VmHWM:")) return long.Parse(line.Substring(6).Trim().Split(' ')[0]);
    }
    return -1;
  }
}
