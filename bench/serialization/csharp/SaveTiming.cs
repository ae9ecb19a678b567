// Mono's BinaryFormatter on the save record: microseconds to serialize one record into memory
// and to deserialize it, after a warm-up. Times `blocks` blocks of `operations` of each, writes
// and reads taking turns, and prints the median block's average per operation, as Google
// Benchmark's median of repetitions does for ours: "mono_write_us=<x>" and "mono_read_us=<y>".
// SaveTiming.exe [operations, default 20000] [blocks, default 5]
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public static class SaveTiming
{
    static bool[] Flags(int n, params int[] set)
    {
        var v = new bool[n];
        foreach (int i in set) v[i] = true;
        return v;
    }

    public static int Main(string[] args)
    {
        int n = args.Length > 0 ? int.Parse(args[0], CultureInfo.InvariantCulture) : 20000;
        int blocks = args.Length > 1 ? int.Parse(args[1], CultureInfo.InvariantCulture) : 5;
        var save = new GameManager.SaveData
        {
            coins = 1500, stars = 42, stageIndexCompleted = 7, leagueIndex = 2, bonusIndex = 3,
            characterCurrentColorIndex = 4, characterOwnedColors = Flags(9, 0, 4, 8),
            characterCurrentWalkAnimIndex = 1, characterOwnedWalkAnims = Flags(12, 0, 1),
            characterCurrentModelIndex = 13, characterOwnedModels = Flags(14, 0, 13),
            currentLeagueSavedIndexes = new List<int> { 3, 1, 2 },
            characterOwnedCollections = Flags(5, 2), isFirstLoad = true,
            isNameAlreadyChanged = true, playerName = "You", isSound = true,
            freeModelPercentage = 60, lastMissionID = -1, finishedGameAmount = 123456789,
        };
        var formatter = new BinaryFormatter();
        byte[] bytes = null;
        for (int i = 0; i < n / 10; i++)
        {
            var warm = new MemoryStream();
            formatter.Serialize(warm, save);
            bytes = warm.ToArray();
            formatter.Deserialize(new MemoryStream(bytes));
        }

        var writes = new double[blocks];
        var reads = new double[blocks];
        object last = null;
        for (int b = 0; b < blocks; b++)
        {
            var clock = Stopwatch.StartNew();
            for (int i = 0; i < n; i++)
            {
                var stream = new MemoryStream();
                formatter.Serialize(stream, save);
                bytes = stream.ToArray();
            }
            writes[b] = clock.Elapsed.TotalMilliseconds * 1000.0 / n;

            clock.Restart();
            for (int i = 0; i < n; i++) last = formatter.Deserialize(new MemoryStream(bytes));
            reads[b] = clock.Elapsed.TotalMilliseconds * 1000.0 / n;
        }
        if (((GameManager.SaveData)last).coins != 1500) return 1;
        Array.Sort(writes);
        Array.Sort(reads);
        double writeUs = writes[blocks / 2];
        double readUs = reads[blocks / 2];

        Console.WriteLine("mono_write_us=" + writeUs.ToString("F2", CultureInfo.InvariantCulture));
        Console.WriteLine("mono_read_us=" + readUs.ToString("F2", CultureInfo.InvariantCulture));
        return 0;
    }
}
