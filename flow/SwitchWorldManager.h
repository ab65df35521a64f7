#pragma once
// A button between two world maps ("BtnToWorld1" ... "BtnToWorld5", the number is the world it leads to). It
// is usable only once that world is reached, and a tap chooses where the next map opens.
#include <string>

#include "engine/component.h"
#include "engine/routine.h"

class SwitchWorldManager : public eng::Component {
 public:
  static constexpr float kRestScale = 0.3285943f;
  static constexpr float kPressedScale = 0.35f;
  static constexpr float kUnlockCheckDelay = 2.f;

  std::string getWorldNameClickButton() const;

  void onPointerDown() override;
  void onPointerUp() override;

 protected:
  void start() override;

 private:
  eng::Routine IEUnlockCheck();
  void switchTo(int level, const std::string& scene);
  void setScale(float scale) const;
};
