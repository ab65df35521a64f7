/*
 * Finds a possible move on the board, keeps the pair for the hint button and offers a video for
 * more hints. While the game is on, update repeats the search; the settle check also calls it and
 * acts on the result. Both share isNomove: once a search fails, the periodic one stops until
 * another caller's search finds a move. The hint then animates the stored pair, so its jewels are
 * those of the latest search.
 */
#include "play/Supporter.h"

#include "board/CellObj.h"
#include "board/GribManager.h"
#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "engine/ads/secondary_network.h"
#include "engine/settings.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "flow/SoundController.h"
#include "flow/Timer.h"
#include "play/GameController.h"
#include "services/GameConfig.h"

eng::Ref<Supporter> Supporter::sp;

namespace {
JewelObj* jewelAt(int x, int y) {
  JewelSpawner* spawner = JewelSpawner::spawn.get();
  return spawner ? spawner->jewelAt(x, y) : nullptr;
}

CellObj* cellAt(int x, int y) {
  GribManager* grid = GribManager::cell.get();
  return grid && onBoard(x, y) ? grid->GribCellObj[x][y].get() : nullptr;
}

void show(const eng::Ref<eng::SceneObject>& object, bool on) {
  if (eng::SceneObject* o = object.get()) o->setActive(on);
}
}  // namespace

void Supporter::awake() { sp = this; }

void Supporter::onDestroy() {
  // Clears the shared handle only if it still points here, so a newer instance that has taken it
  // over is kept.
  if (sp == this) sp.reset();
}

// The hint video's answers reach this component only while it is enabled.
void Supporter::onEnable() {
  GameConfig::OnSecondaryAdsFinished.subscribe(*this, &Supporter::WatchVideoSuccessful);
  GameConfig::OnSecondaryAdsSkiped.subscribe(*this, &Supporter::showResultNotifSecondaryAds_False);
  GameConfig::OnSecondaryAdsFailed.subscribe(*this, &Supporter::showResultNotifSecondaryAds_False);
}

void Supporter::onDisable() {
  GameConfig::OnSecondaryAdsFinished.unsubscribe(*this);
  GameConfig::OnSecondaryAdsSkiped.unsubscribe(*this);
  GameConfig::OnSecondaryAdsFailed.unsubscribe(*this);
}

void Supporter::start() {
  GameConfig* config = GameConfig::Instance();
  // Without a config the id comes from the settings, with a local default.
  std::string gameId = config ? config->m_sAndroid_SecondaryRewardVideoID
                               : eng::settings().string("ads_secondary_game_id", "local-secondary");
  if (eng::ads::SecondaryNetwork::isSupported()) eng::ads::SecondaryNetwork::initialize(gameId, false);
  UpdateHintText();
}

namespace {
bool gameOn() {
  GameController* controller = GameController::action.get();
  return controller && controller->GameState == Timer::PLAYING;
}
}  // namespace

void Supporter::update() {
  bool playing = gameOn();
  if (SP_DELAY > 0 && playing && !isNomove) {
    SP_DELAY -= world().time().delta;
  } else if (!isNomove && playing) {
    // The delay is refilled before the search, so a search that finds a move is followed by a full
    // period of waiting.
    SP_DELAY = SEARCH_PERIOD;
    isNoMoreMove();
  }
}

// The search comes round every SEARCH_PERIOD while the game is on.
double Supporter::wakeAfter() const {
  // Must match the conditions in update: a search that is due asks for a wake at once, and a
  // stopped one for none. If update gains a new reason to run, it has to be added here too.
  if (isNomove || !gameOn()) return eng::kNoWake;
  return SP_DELAY > 0 ? SP_DELAY : 0;
}

namespace {
// The board as a search reads it, taken once per search so that each handle is resolved once, not for
// every step of every scan.
struct BoardView {
  static constexpr int kNone = -1;
  Grid<JewelObj*> jewel{};
  Grid<int> type{};     // the jewel's kind, kNone where no jewel stands
  Grid<bool> cell{};    // a cell exists
  Grid<bool> plain{};   // ... and carries no effect

  static BoardView take() {
    BoardView v;
    forEachColumnMajor([&](int x, int y) {
      v.jewel[x][y] = jewelAt(x, y);
      v.type[x][y] = v.jewel[x][y] ? v.jewel[x][y]->jewel.JewelType : kNone;
      CellObj* c = cellAt(x, y);
      v.cell[x][y] = c != nullptr;
      // False both for a cell with an effect and for a place without a cell, so code that treats
      // these differently has to read cell as well.
      v.plain[x][y] = c && c->cell.CellEffect == 0;
    });
    return v;
  }
  // The match scan's same-kind rule: a jewel of the kind, on no cell effect.
  bool continues(int x, int y, int kind) const {
    // A jewel where no cell exists still continues a line; only a cell with an effect breaks it.
    // The kNone test stops empty places from matching each other.
    return type[x][y] == kind && kind != kNone && (plain[x][y] || !cell[x][y]);
  }
  // The scan from p in direction (dx, dy) for a jewel standing at own: it ends at own's column (across)
  // or row (up and down), where the partner stands after the swap.
  int count(BoardPlace p, int kind, int dx, int dy, BoardPlace own) const {
    int n = 0;
    // The mover will have left its old place, so it must not count in its own line. For a mover at
    // (2, 0) going to (3, 0), the scan to the left meets column 2 and stops at once with 0.
    for (int x = p.x + dx, y = p.y + dy; onBoard(x, y) && (dx != 0 ? x != own.x : y != own.y) && continues(x, y, kind);
         x += dx, y += dy)
      ++n;
    return n;
  }
};

// The candidate partner places of (x, y), in order: above, below, right, left; on the board, with a cell
// that carries no effect.
struct Candidates {
  BoardPlace at[4];
  int count = 0;
};
Candidates candidatePlaces(const BoardView& view, int x, int y) {
  Candidates list;
  const BoardPlace around[] = {{x, y + 1}, {x, y - 1}, {x + 1, y}, {x - 1, y}};
  for (BoardPlace c : around)
    if (onBoard(c.x, c.y) && view.plain[c.x][c.y]) list.at[list.count++] = c;
  return list;
}

// Imagines the mover at each candidate place and counts its kind outward from there. The first
// place that works wins, so the order of the candidates decides which move is suggested.
JewelObj* findPartner(const BoardView& view, int x, int y, const JewelObj& mover) {
  const int type = mover.jewel.JewelType;
  const BoardPlace own = toPlace(mover.jewel.JewelPosition);
  Candidates candidates = candidatePlaces(view, x, y);
  for (int i = 0; i < candidates.count; ++i) {
    BoardPlace c = candidates.at[i];
    JewelObj* partner = view.jewel[c.x][c.y];
    // A magic jewel works with any neighbour, so no line is needed.
    if (view.type[c.x][c.y] == kMagicJewelType) return partner;
    int vertical = view.count(c, type, 0, 1, own) + view.count(c, type, 0, -1, own);
    int horizontal = view.count(c, type, -1, 0, own) + view.count(c, type, 1, 0, own);
    // Two others and the mover make three. A kind 3 jewel moved to (3, 0) below kind 3 jewels at
    // (3, 1) and (3, 2) gives vertical = 2. The directions are tested apart, so one above and one
    // beside don't add up.
    if (vertical >= 2 || horizontal >= 2) return partner;
  }
  return nullptr;
}
}  // namespace

// Reads the board afresh and overwrites vtmplist; the caller gets a copy.
std::vector<eng::Vec2> Supporter::getListPos(int x, int y) {
  Candidates c = candidatePlaces(BoardView::take(), x, y);
  vtmplist.clear();
  for (int i = 0; i < c.count; ++i) vtmplist.push_back(toVec(c.at[i]));
  return vtmplist;
}

JewelObj* Supporter::MoveChecker(int x, int y, JewelObj& mover) { return findPartner(BoardView::take(), x, y, mover); }

// Returns true when a move exists and false when there is none, so callers negate it to detect a
// stuck board. The old pair is cleared first, which leaves no hint to show after a failed search.
bool Supporter::isNoMoreMove() {
  AvaiableMove = {};
  AvaiableObj = {};
  const BoardView view = BoardView::take();
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      JewelObj* jewel = view.jewel[x][y];
      // A magic jewel isn't tried as the mover; its neighbours find it as their partner instead.
      // Jewels off a plain cell are passed over too.
      if (!jewel || !view.plain[x][y] || jewel->jewel.JewelType == kMagicJewelType) continue;
      obj = jewel;
      JewelObj* partner = findPartner(view, x, y, *jewel);
      if (!partner) continue;
      AvaiableMove[0] = jewel->jewel.JewelPosition;
      AvaiableObj[0] = jewelAt(toPlace(AvaiableMove[0]).x, toPlace(AvaiableMove[0]).y);
      AvaiableMove[1] = partner->jewel.JewelPosition;
      AvaiableObj[1] = jewelAt(toPlace(AvaiableMove[1]).x, toPlace(AvaiableMove[1]).y);
      isNomove = false;
      return true;
    }
  }
  isNomove = true;
  return false;
}

// Puts the next periodic search off by a full period; the stored pair and isNomove stay as they
// are.
void Supporter::RefreshTime() { SP_DELAY = SEARCH_PERIOD; }

// ---- hints ----

void Supporter::UpdateHintText() {
  if (eng::UiText* text = txHint.get()) text->text = std::to_string(m_iHintNum);
}

void Supporter::PlaySuggestionAnim() {
  if (SoundController::Sound) SoundController::Sound->Click();
  if (m_iHintNum >= 1) {
    JewelObj* first = AvaiableObj[0].get();
    JewelObj* second = AvaiableObj[1].get();
    // The handles may have gone since the search, so both are checked before the hint is paid for.
    // With one hint left, a valid pair brings the count to 0, and the next press opens the menu.
    if (!first || !second) return;
    m_iHintNum--;
    UpdateHintText();
    first->JewelSuggesttion();
    second->JewelSuggesttion();
    return;
  }
  m_iHintNum = 0;
  showMenuAskHint();
}

// Jewels that have gone since the hint began are skipped; the pair stays stored for the next hint.
void Supporter::StopSuggestionAnim() {
  for (auto& jewel : AvaiableObj)
    if (JewelObj* j = jewel.get()) j->JewelStopSuggesttion();
}

// The menu has two faces, the question and the notice. The question is restored each time, because
// a failed video leaves the notice showing.
void Supporter::showMenuAskHint() {
  show(objTxContain1, true);
  show(objBtnNoThank1, true);
  show(objBtnYes1, true);
  show(objTxContain2, false);
  show(objBtnOk2, false);
  show(objMenuAskHint, true);
}

void Supporter::hideMenuAskHint() { show(objMenuAskHint, false); }

void Supporter::ShowRewardedAd() {
  GameConfig* config = GameConfig::Instance();
  // With no video ready, the player gets the same notice as after a skipped or failed one.
  if (config && config->CheckSecondary_RewardAvailable()) config->ShowSecondaryAds();
  else showResultNotifSecondaryAds_False();
}

void Supporter::showResultNotifSecondaryAds_False() {
  show(objTxContain1, false);
  show(objBtnNoThank1, false);
  show(objBtnYes1, false);
  show(objTxContain2, true);
  show(objBtnOk2, true);
}

// Adds to the hints already held and closes the menu, so the player has to press the hint button
// again to use one.
void Supporter::WatchVideoSuccessful() {
  m_iHintNum += HINTS_PER_VIDEO;
  UpdateHintText();
  hideMenuAskHint();
}
