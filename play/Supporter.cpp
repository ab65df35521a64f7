#include "play/Supporter.h"

#include "board/CellObj.h"
#include "board/GribManager.h"
#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "flow/SoundController.h"
#include "play/GameController.h"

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

bool plainCell(int x, int y) {
  CellObj* cell = cellAt(x, y);
  return cell && cell->cell.CellEffect == 0;
}

void show(const eng::Ref<eng::SceneObject>& object, bool on) {
  if (eng::SceneObject* o = object.get()) o->setActive(on);
}
}  // namespace

void Supporter::awake() { sp = this; }

void Supporter::onDestroy() {
  if (sp == this) sp.reset();
}

void Supporter::start() { UpdateHintText(); }

void Supporter::update() {
  GameController* controller = GameController::action.get();
  bool playing = controller && controller->GameState == 0;
  if (SP_DELAY > 0 && playing && !isNomove) {
    SP_DELAY -= world().time().delta;
  } else if (!isNomove && playing) {
    SP_DELAY = SEARCH_PERIOD;
    isNoMoreMove();
  }
}

std::vector<eng::Vec2> Supporter::getListPos(int x, int y) {
  std::vector<eng::Vec2> list;
  const BoardPlace candidates[] = {{x, y + 1}, {x, y - 1}, {x + 1, y}, {x - 1, y}};
  for (BoardPlace c : candidates)
    if (onBoard(c.x, c.y) && plainCell(c.x, c.y)) list.push_back(toVec(c));
  vtmplist = list;
  return list;
}

JewelObj* Supporter::MoveChecker(int x, int y, JewelObj& mover) {
  int type = mover.jewel.JewelType;
  for (eng::Vec2 p : getListPos(x, y)) {
    BoardPlace c = toPlace(p);
    JewelObj* partner = jewelAt(c.x, c.y);
    if (partner && partner->jewel.JewelType == kMagicJewelType) return partner;
    size_t vertical = mover.GetTop(p, type).size() + mover.GetBot(p, type).size();
    size_t horizontal = mover.GetLeft(p, type).size() + mover.GetRight(p, type).size();
    if (vertical >= 2 || horizontal >= 2) return partner;
  }
  return nullptr;
}

bool Supporter::isNoMoreMove() {
  AvaiableMove = {};
  AvaiableObj = {};
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      JewelObj* jewel = jewelAt(x, y);
      if (!jewel || !plainCell(x, y) || jewel->jewel.JewelType == kMagicJewelType) continue;
      obj = jewel;
      JewelObj* partner = MoveChecker(x, y, *jewel);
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

void Supporter::StopSuggestionAnim() {
  for (auto& jewel : AvaiableObj)
    if (JewelObj* j = jewel.get()) j->JewelStopSuggesttion();
}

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
  // The second ad network has no service layer yet: no video is ever ready.
  showResultNotifSecondaryAds_False();
}

void Supporter::showResultNotifSecondaryAds_False() {
  show(objTxContain1, false);
  show(objBtnNoThank1, false);
  show(objBtnYes1, false);
  show(objTxContain2, true);
  show(objBtnOk2, true);
}

void Supporter::WatchVideoSuccessful() {
  m_iHintNum += HINTS_PER_VIDEO;
  UpdateHintText();
  hideMenuAskHint();
}
