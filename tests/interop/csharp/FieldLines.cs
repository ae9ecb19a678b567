// The text both interop programs and the C++ tests use to describe a record's values, one
// member per line, "name=value":
//   int, long          decimal                 bool       true | false
//   double             round-trip decimal      char       its code as decimal
//   string             null | utf8:<hex bytes>
//   bool[], int[]      null | [1,0,1]          (bools as 1/0)
//   List<int>          null | [3,1,2]/capacity/version
//   any reference      @otherMember: the same instance as that member (writer only)
//   nested class       null | new              (writer only: a new instance with defaults)
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Linq;
using System.Reflection;
using System.Text;

public static class FieldLines
{
    const BindingFlags Fields = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance;
    static readonly FieldInfo ListVersion = typeof(List<int>).GetField("_version", Fields);

    public static void Apply(object target, string[] lines)
    {
        Type type = target.GetType();
        foreach (string line in lines)
        {
            if (line.Length == 0) continue;
            int eq = line.IndexOf('=');
            string name = line.Substring(0, eq), text = line.Substring(eq + 1);
            FieldInfo field = type.GetField(name, Fields);
            if (field == null) throw new Exception("no member " + name + " in " + type.FullName);
            field.SetValue(target, text.StartsWith("@")
                ? type.GetField(text.Substring(1), Fields).GetValue(target)
                : Parse(field.FieldType, text));
        }
    }

    static object Parse(Type t, string text)
    {
        CultureInfo c = CultureInfo.InvariantCulture;
        if (t == typeof(int)) return int.Parse(text, c);
        if (t == typeof(long)) return long.Parse(text, c);
        if (t == typeof(double)) return double.Parse(text, c);
        if (t == typeof(decimal)) return decimal.Parse(text, c);
        if (t == typeof(char)) return (char)int.Parse(text, c);
        if (t == typeof(bool)) return text == "true";
        if (text == "null") return null;
        if (t == typeof(string)) return Encoding.UTF8.GetString(Hex(text.Substring(5)));
        // New instances every time: LINQ's ToArray hands out one shared empty array.
        if (t == typeof(bool[]))
        {
            int[] v = Ints(text).ToArray();
            var a = new bool[v.Length];
            for (int i = 0; i < v.Length; i++) a[i] = v[i] != 0;
            return a;
        }
        if (t == typeof(int[]))
        {
            int[] v = Ints(text).ToArray();
            var a = new int[v.Length];
            Array.Copy(v, a, v.Length);
            return a;
        }
        if (t == typeof(List<int>))
        {
            string[] parts = text.Split('/');
            int capacity = int.Parse(parts[1], c);
            var list = capacity == 0 ? new List<int>() : new List<int>(capacity);
            list.AddRange(Ints(parts[0]));
            ListVersion.SetValue(list, int.Parse(parts[2], c));
            return list;
        }
        if (text == "new") return Activator.CreateInstance(t);
        throw new Exception("cannot parse a " + t + " from " + text);
    }

    public static string Format(object value)
    {
        CultureInfo c = CultureInfo.InvariantCulture;
        if (value == null) return "null";
        if (value is bool) return (bool)value ? "true" : "false";
        if (value is int) return ((int)value).ToString(c);
        if (value is string)
            return "utf8:" + BitConverter.ToString(Encoding.UTF8.GetBytes((string)value)).Replace("-", "").ToLowerInvariant();
        if (value is bool[]) return "[" + string.Join(",", ((bool[])value).Select(v => v ? "1" : "0")) + "]";
        if (value is int[]) return "[" + string.Join(",", (int[])value) + "]";
        var list = value as List<int>;
        if (list != null)
            return "[" + string.Join(",", list) + "]/" + list.Capacity + "/" + ListVersion.GetValue(list);
        return Convert.ToString(value, c);
    }

    public static IEnumerable<string> Describe(object record)
    {
        foreach (FieldInfo f in record.GetType().GetFields(Fields))
            yield return f.Name + "=" + Format(f.GetValue(record));
    }

    static IEnumerable<int> Ints(string list)
    {
        string inner = list.Trim('[', ']');
        return inner.Length == 0 ? new int[0] : inner.Split(',').Select(s => int.Parse(s, CultureInfo.InvariantCulture));
    }

    static byte[] Hex(string hex)
    {
        var bytes = new byte[hex.Length / 2];
        for (int i = 0; i < bytes.Length; i++) bytes[i] = Convert.ToByte(hex.Substring(2 * i, 2), 16);
        return bytes;
    }
}
