// Writes one save file per description: SaveWriter.exe <record library.dll> <folder>. For each
// <case>.fields in the folder (field lines) it makes a new GameManager+SaveData of that library,
// sets the members described and serializes it with BinaryFormatter into <case>.dat.
using System;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

public static class SaveWriter
{
    public static int Main(string[] args)
    {
        Type type = Assembly.LoadFrom(args[0]).GetType("GameManager+SaveData", true);
        foreach (string fieldsFile in Directory.GetFiles(args[1], "*.fields"))
        {
            object record = Activator.CreateInstance(type);
            FieldLines.Apply(record, File.ReadAllLines(fieldsFile));
            using (var file = File.Create(Path.ChangeExtension(fieldsFile, ".dat")))
                new BinaryFormatter().Serialize(file, record);
        }
        return 0;
    }
}
