#pragma once
// The record of one Arcade level: its lock, stars, best score and background.
#include <string>

class Player {
 public:
  int Level = 0;         // 1 to 2500; follows from the record's place in the list, not saved
  std::string Name;      // the level number in decimal, naming its board file; not saved
  bool Locked = false;
  int Stars = 0;         // 0 (never won) to 3
  int HightScore = 0;
  int Background = 0;

  // The four saved fields, each followed by a comma: "True,0,0,2,".
  std::string ToSaveString() const;
};
