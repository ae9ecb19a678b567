// Another build of the save record, compiled into a library of another name: members reordered,
// some missing (stars, playerName, characterOwnedModels), some added of types the save record
// never had. Files of this class must still read by member name.
using System;
using System.Collections.Generic;

public class GameManager
{
    [Serializable]
    public class Extra
    {
        public int depth;
        public string label;
    }

    [Serializable]
    public class SaveData
    {
        public string nickname;
        public List<int> currentLeagueSavedIndexes = new List<int>();
        public long bigCounter;
        public int coins;
        public double ratio;
        public bool[] characterOwnedColors;
        public Extra extra;
        public int[] extraNumbers;
        public bool isSound;
        public int leagueIndex;
        public char initial;
        public decimal price;
    }
}
