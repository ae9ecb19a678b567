// Reads save files the way the game's original runtime does: SaveReader.exe <folder>. For each
// <case>.dat it deserializes a GameManager.SaveData (the Assembly-CSharp beside this program)
// with BinaryFormatter and writes every member as field lines into <case>.txt, or one line
// "error=<message>" when the file does not read.
using System;
using System.IO;
using System.Linq;
using System.Runtime.Serialization.Formatters.Binary;

public static class SaveReader
{
    public static int Main(string[] args)
    {
        foreach (string dat in Directory.GetFiles(args[0], "*.dat"))
        {
            string[] lines;
            try
            {
                using (var file = File.OpenRead(dat))
                {
                    var record = (GameManager.SaveData)new BinaryFormatter().Deserialize(file);
                    lines = FieldLines.Describe(record).ToArray();
                }
            }
            catch (Exception e)
            {
                lines = new[] { "error=" + e.GetType().Name + ": " + e.Message.Replace('\n', ' ') };
            }
            File.WriteAllLines(Path.ChangeExtension(dat, ".txt"), lines);
        }
        return 0;
    }
}
