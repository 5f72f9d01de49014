// Writes any object graph of our record classes as the JSON form the C++ side dumps.
using System;
using System.Collections;
using System.Globalization;
using System.Reflection;
using System.Runtime.Serialization;
using System.Text;
using Farcount;

public static class Dump {
  public static string ToJson(object o) {
    var sb = new StringBuilder();
    Write(sb, o, 0);
    return sb.ToString();
  }

  static void Write(StringBuilder sb, object o, int depth) {
    if (depth > 64) throw new Exception("graph too deep (cycle?)");
    if (o == null) { sb.Append("null"); return; }
    Type t = o.GetType();
    if (o is string) { WriteString(sb, (string)o); return; }
    if (o is bool) { sb.Append((bool)o ? "true" : "false"); return; }
    if (t.IsEnum) { sb.Append(Convert.ToInt64(o).ToString(CultureInfo.InvariantCulture)); return; }
    if (o is int || o is long || o is short || o is byte) {
      sb.Append(Convert.ToInt64(o).ToString(CultureInfo.InvariantCulture)); return;
    }
    if (o is float) { WriteDouble(sb, (double)(float)o); return; }
    if (o is double) { WriteDouble(sb, (double)o); return; }
    if (o is DateTime) {
      var d = (DateTime)o;
      sb.Append("{\"ticks\":").Append(d.Ticks.ToString(CultureInfo.InvariantCulture))
        .Append(",\"kind\":").Append((int)d.Kind).Append("}");
      return;
    }
    if (o is BigDouble) {
      var b = (BigDouble)o;
      sb.Append("{\"mantissa\":"); WriteDouble(sb, b.mantissa);
      sb.Append(",\"exponent\":").Append(b.exponent.ToString(CultureInfo.InvariantCulture)).Append("}");
      return;
    }
    if (o is IDictionary) {
      sb.Append("[");
      bool first = true;
      foreach (DictionaryEntry e in (IDictionary)o) {
        if (!first) sb.Append(",");
        first = false;
        sb.Append("["); Write(sb, e.Key, depth + 1); sb.Append(","); Write(sb, e.Value, depth + 1); sb.Append("]");
      }
      sb.Append("]");
      return;
    }
    if (o is IList) {
      sb.Append("[");
      bool first = true;
      foreach (object e in (IList)o) {
        if (!first) sb.Append(",");
        first = false;
        Write(sb, e, depth + 1);
      }
      sb.Append("]");
      return;
    }
    sb.Append("{\"$type\":"); WriteString(sb, t.FullName);
    foreach (MemberInfo m in FormatterServices.GetSerializableMembers(t)) {
      var f = (FieldInfo)m;
      sb.Append(","); WriteString(sb, f.Name); sb.Append(":");
      Write(sb, f.GetValue(o), depth + 1);
    }
    sb.Append("}");
  }

  static void WriteDouble(StringBuilder sb, double v) {
    if (double.IsNaN(v) || double.IsInfinity(v)) { sb.Append("null"); return; }
    sb.Append(v.ToString("R", CultureInfo.InvariantCulture));
  }

  static void WriteString(StringBuilder sb, string s) {
    sb.Append('"');
    foreach (char c in s) {
      if (c == '"') sb.Append("\\\"");
      else if (c == '\\') sb.Append("\\\\");
      else if (c < 0x20) sb.Append("\\u").Append(((int)c).ToString("x4"));
      else sb.Append(c);
    }
    sb.Append('"');
  }
}
