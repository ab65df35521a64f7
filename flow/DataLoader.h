#pragma once
// The world map's loader and the progress every scene shares: the level records in level order (MyData), the
// frontier found by the last load, the default records of the first run and the level ranges of the worlds.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Player.h"
#include "common/RunState.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "flow/DefaultLevelData.h"

namespace eng {
class UiImage;
}

// On a world map it also draws the level buttons (MapButtonDrawer) and moves the level marker.
class DataLoader : public eng::Component {
 public:
  static eng::Ref<DataLoader> Data;     // the loader of the open world map
  static inline std::vector<Player>& MyData = runState.MyData;
  static inline int& m_iLastLevelOffline = runState.m_iLastLevelOffline;
  static inline int& m_iCurrentLevel = runState.m_iCurrentLevel;
  static constexpr const char* KEY_DATA = "DATA";
  static constexpr const char* KEY_FRISTTIME = "one";
  static constexpr const char* KEY_LASTLEVEL = "LASTLEVEL";  // the level whose pop-up the map opens

  std::string datadefaut = buildDefaultLevelData();

  // The map (scene data).
  eng::World::Template map;                          // a level button
  // Its three star slots, from left to right: made under a button only once its level is open, as most
  // levels of a world are locked for most of the game.
  std::vector<eng::World::Template> starSlots;
  eng::Ref<eng::SceneObject> tmp;                    // the button being made
  eng::Ref<eng::SceneObject> mapParent;              // holds every level button
  std::vector<eng::Ref<eng::SceneObject>> listmap;   // by index Level - 1; only the open world's are filled
  std::vector<eng::Vec2> mappos;                     // the buttons' places, by index Level - 1
  eng::Ref<eng::UiImage> processbar;                 // loading bar; its parent's parent is the loading panel
  eng::Ref<eng::SceneObject> fade;                   // blocks touches while its group blocks raycasts
  std::vector<eng::Sprite> MapSprite;                // 0 locked, 1 open, 2 won, 3 earned star, 4 empty star
  static inline bool& enableclick = runState.enableclick;
  static constexpr float STARMOVE_TIME = 1.5f;       // seconds the marker takes for a move
  static constexpr eng::Vec3 kWorld1ButtonScale{0.625f, 0.6f, 1};  // the first world's buttons are smaller
  static constexpr const char* KEY_LASTPOS = "LASTPOS";
  static constexpr const char* KEY_LASTPOSX = "LASTPOSX";
  static constexpr const char* KEY_FIRST_TIME_OPEN_GAME = "FIRST_TIME_OPEN_GAME";

  eng::Routine MapButtonDrawer();
  void insmap(eng::Vec3 pos, int index);
  void MapPosD();
  void StarPointMove(int iLevelMovePoint);
  void StarPointMove_FirstEnd(eng::Vec3 v3End);
  eng::Routine stopanimation();

  // Guarded reads of the map for everything that goes by level number: the place of level L's button (index
  // L - 1 of mappos, clamped to the table), its button if drawn, and its record if the list holds it.
  eng::Vec2 placeOfLevel(int level) const;
  eng::SceneObject* buttonOfLevel(int level) const;
  static const Player* recordOfLevel(int level);
  // A level of the open world: the level itself if it lies there, else the world's first level.
  int levelInThisWorld(int level) const;
  int buttonsDrawn() const;
  // The level whose button the marker stands on, or 0.
  int markerLevel() const;

  struct LevelRange {
    int first;
    int last;
  };
  // The levels of the world whose map scene has this name.
  static std::optional<LevelRange> worldLevels(std::string_view sceneName);

  // 3 stars at 80000 points, 2 at 60000, otherwise 1.
  static int getGameStar(int score);
  // The open world map's levels (by the loaded scene's name); 1 and 500 when no world matches.
  int getMinLevelOfWorld() const;
  int getMaxLevelOfWorld() const;
  static bool isCurrentLevelInNextWorld(const std::string& strName);
  // Opens the record at index iLevel + 1 with no stars, then saves MyData.
  static void SaveData(int iLevel);
  // Authoring aid: the first 498 levels open with two stars, saved.
  static void UnlockToGetScreenshot();

  // First run: stores datadefaut under "DATA" once ("one" remembers it). The map calls it when it starts.
  void WriteDefaultDataOnFirstRun() const;
  static void WriteDefaultDataOnFirstRun(const std::string& defaultText);
  // What a map visit does to the records: the first-run step, then MyData loaded afresh.
  static void LoadRecords();
  // For a level opened without a map visit, so that its result has a record to go to: LoadRecords() unless
  // MyData holds the records already.
  static void LoadRecordsIfMissing();

 protected:
  void awake() override;
  void start() override;

 private:
  eng::Routine IEPlaceMarker();
  eng::Routine IEFirstVisit();
  eng::Routine IEFromHome();
  eng::Routine IEFromPlayNext();
  eng::Routine IEFromSwitchNext();
  eng::Routine IEFromSwitchBack();
  void setBar(float amount);
  void addToBar(float amount);
  void hideLoadingPanel();
  void storeLastPos(eng::Vec2 place);
  bool openPopUp(int level);  // false when no pop-up opened (no record, or a locked level)
  void startMarkerAnimation();
  void setFadeBlocking(bool on);
  bool frontierBeyondThisWorld() const;
  eng::SceneObject* marker() const;
};
