// Compatibility driver: writes graphs with the platform serializer, reads ours, prints JSON dumps.
//   write GRAPH OUT   serialize the named graph; OUT gets the Base64 text of the whole buffer
//   dump GRAPH OUT    OUT gets the JSON dump of the named graph
//   read IN OUT       deserialize the Base64 text in IN; OUT gets the JSON dump of the object
//   roundtrip IN OUT  deserialize the Base64 text in IN and serialize it again into OUT
//   bench N DIR       timing of the same records as bench/bench_save.cpp (see Bench.cs)
using System;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public static class Program {
  public static int Main(string[] args) {
    try {
      if (args.Length == 3 && args[0] == "write") {
        var ms = new MemoryStream();
        new BinaryFormatter().Serialize(ms, Graphs.Build(args[1]));
        File.WriteAllText(args[2], Convert.ToBase64String(ms.GetBuffer()));
        return 0;
      }
      if (args.Length == 3 && args[0] == "dump") {
        File.WriteAllText(args[2], Dump.ToJson(Graphs.Build(args[1])), new UTF8Encoding(false));
        return 0;
      }
      if (args.Length == 3 && args[0] == "read") {
        byte[] bytes = Convert.FromBase64String(File.ReadAllText(args[1]).Trim());
        object o = new BinaryFormatter().Deserialize(new MemoryStream(bytes));
        File.WriteAllText(args[2], Dump.ToJson(o), new UTF8Encoding(false));
        return 0;
      }
      if (args.Length == 3 && args[0] == "roundtrip") {
        byte[] bytes = Convert.FromBase64String(File.ReadAllText(args[1]).Trim());
        object o = new BinaryFormatter().Deserialize(new MemoryStream(bytes));
        var ms = new MemoryStream();
        new BinaryFormatter().Serialize(ms, o);
        File.WriteAllText(args[2], Convert.ToBase64String(ms.GetBuffer()));
        return 0;
      }
      if (args.Length == 3 && args[0] == "bench") return Bench.Run(int.Parse(args[1]), args[2]);
      Console.Error.WriteLine("usage: write GRAPH OUT | dump GRAPH OUT | read IN OUT | roundtrip IN OUT | bench N DIR");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine(e.ToString());
      return 1;
    }
  }
}
