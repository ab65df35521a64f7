#pragma once
// The controller of one level in the play scene: the level clock, the game state, and the sequences that
// end a level (win, loss, revive offer, Classic level-up). It also serves the buttons of the play panels.
#include <cstdint>
#include <string>
#include <vector>

#include "board/BoardEvents.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "services/ShowAdsMenu.h"

class TimerUpdate;

class Timer : public eng::Component, public LevelEvents {
 public:
  // Held as an int in GameController::GameState.
  enum GameState : int { PLAYING = 0, PAUSE = 1, WIN = 2, LOST = 3 };

  static eng::Ref<Timer> timer;
  static constexpr int ClassicBaseScore = 5000;
  static constexpr int MaxClassicLevel = 100000;  // the climb's top; its target is far beyond any game
  // The score that passes a Classic level, in 64 bits: Level x 5000 does not fit an int from level 429497.
  static int64_t ClassicTarget(int level) { return int64_t(level) * ClassicBaseScore; }
  static constexpr float kMaxGameTime = 270.f;  // no addition to the clock goes past this

  float GameTime = 270.f;                    // seconds left
  eng::Ref<eng::UiImage> Timebar;            // time left (Arcade) or progress to the target (Classic)
  eng::Ref<eng::UiScrollbar> m_pScrollBar;   // always mirrors the bar
  eng::Ref<eng::SceneObject> objHand_Effect;  // shown while the time left turns into points
  eng::Ref<TimerUpdate> update;              // the per-frame caller of Tick
  eng::Ref<eng::SceneObject> NoSelect;       // input blocker over the board
  eng::Ref<eng::SceneObject> PauseUI;
  eng::Ref<eng::SceneObject> WinUI;
  eng::Ref<eng::SceneObject> LoseUI;
  eng::Ref<eng::SceneObject> objMenuHelp;
  eng::Ref<eng::SceneObject> objTimebarWarn;  // shown while less than 30 s are left
  eng::Ref<eng::SceneObject> objTxLevelComplete;
  eng::Ref<eng::SceneObject> objTxBonusTime;
  eng::Ref<eng::SceneObject> Nomove;
  eng::Ref<eng::SceneObject> ReviveMenuUI;    // carries MenuReviveManager
  eng::Ref<eng::UiText> txSeconds;            // the whole seconds left on the bar; empty: not shown
  // The page that explains a special jewel, shown in objMenuHelpPower the first time the player meets one.
  struct PowerHelp {
    std::vector<int> powers;  // the power codes it explains
    const char* seenKey;      // the preference that says it was shown
    eng::Sprite page;
    std::string caption;
  };
  eng::Ref<eng::SceneObject> objMenuHelpPower;  // carries a HelpManager
  std::vector<PowerHelp> arrPowerHelp;

  void TimeTick(bool b);
  void Tick();
  // Scaled seconds until Tick next changes what is seen or the game's state (kNoWake: not while the game is
  // not on), so that a level with only its clock running need not be drawn 60 times a second.
  double untilTickMatters() const;
  void timebarprocess(float time);
  void ScoreBarProcess(int score);
  void ClassicLvUp();
  void Win();
  void Lost();
  void Pause();
  void Resume();
  void Restart();
  void Home();
  void Next();
  void NextLevel_PlayScene();
  void Music(eng::UiButton* button);
  void Sound(eng::UiButton* button);
  void ShowAdsNow(ShowAdsMenu eType);
  bool IsShowRateAtLevel() const;
  void DisableJewel(bool b);
  // A special jewel came onto the board: its help page, the first time, while the level is played.
  void SpecialJewelMet(int power);

  float fullTime() const { return _time; }
  // From Win(), Lost() or a Classic level-up on: pause is refused and no panel reopens the board.
  bool levelEnding() const { return ending_; }

  // What the board tells the level flow.
  void boardShown() override;
  void levelSkipped() override;
  void nextLevel() override;
  void classicBoardWithoutMove() override;
  void respawnFinished() override;

 protected:
  void awake() override;
  void start() override;

 private:
  eng::Routine IEShowHelp();
  eng::Routine IEScoreBar();
  eng::Routine IEClassicLvUp();
  eng::Routine IEWin();
  eng::Routine IEFireSpecialJewels();
  eng::Routine IETimeToScore();
  eng::Routine IELost();

  bool helpWaiting() const;
  int state() const;
  void setState(GameState s);
  void setBar(float amount);
  void showSeconds(float time);
  void show(const eng::Ref<eng::SceneObject>& obj, bool on);
  void showScore();

  eng::RoutineHandle winSequence_;  // one win sequence per level, whoever calls Win again
  float _time = 270.f;
  int ScoreStack = 0;
  bool startplus = false;
  bool bIsRevived = false;
  bool ending_ = false;
};
