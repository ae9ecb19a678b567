// The save record exactly as the byte layout reference describes it: a class nested in
// GameManager, its members in this declaration order. Compiled into a library whose assembly
// name is "Assembly-CSharp", the library name the save files carry.
using System;
using System.Collections.Generic;

public class GameManager
{
    [Serializable]
    public class SaveData
    {
        public int coins;
        public int stars;
        public int stageIndexCompleted;
        public int leagueIndex = 1;
        public int bonusIndex;
        public int characterCurrentColorIndex;
        public bool[] characterOwnedColors = new bool[8];
        public int characterCurrentWalkAnimIndex;
        public bool[] characterOwnedWalkAnims = new bool[12];
        public int characterCurrentModelIndex;
        public bool[] characterOwnedModels = new bool[14];
        public List<int> currentLeagueSavedIndexes = new List<int>();
        public bool[] characterOwnedCollections = new bool[5];
        public bool isFirstLoad;
        public bool isNameAlreadyChanged;
        public string playerName;
        public bool isSound;
        public int freeModelPercentage;
        public int lastMissionID;
        public int finishedGameAmount;
    }
}
