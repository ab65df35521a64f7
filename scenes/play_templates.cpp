/*
 * Supplies the board's templates: each function returns a callable that builds a fresh object in
 * the world it is given. The three jewel templates share makeJewel and differ only in name,
 * picture and type, so a change there reaches them all. Sides and corners share makePiece, while
 * cells are put together in cellTemplate itself. Feedback is stored as clips on Animation
 * components that start disabled, so a new piece rests until its animation is enabled.
 */
#include "scenes/play_templates.h"

#include "board/CellObj.h"
#include "board/JewelObj.h"
#include "common/Jewel.h"
#include "content/cell_art.h"
#include "content/jewel_art.h"
#include "engine/animation.h"
#include "engine/collider.h"
#include "engine/format.h"
#include "engine/sprite_renderer.h"
#include "scenes/board_art.h"

namespace scenes {
namespace {

using eng::AnimProperty;

// Relative to the cell: in a cell layer at depth 2 it comes to 2 - 2.5 = -0.5, nearer the camera
// than a jewel at 0.
constexpr float kOverlayDepth = -2.5f;  // the lock or ice lies over the jewel on the cell
constexpr float kJewelSize = 0.92f;
// The hint arrow points down into the top of its own jewel and bobs into it: on the cell's edge it read as
// belonging to the jewel above.
constexpr float kArrowLift = 0.26f;
constexpr float kArrowBob = 0.1f;
constexpr float kArrowSize = 0.44f;

eng::Clip pulse(std::string name, float length, std::vector<eng::Keyframe> scaleX, std::vector<eng::Keyframe> scaleY) {
  eng::Clip clip{std::move(name), length, false, {}, {}};
  clip.curves.push_back({"", AnimProperty::ScaleX, std::move(scaleX)});
  clip.curves.push_back({"", AnimProperty::ScaleY, std::move(scaleY)});
  return clip;
}

// Moves out to `toward` in 0.12 s and returns to 0 by 0.3 s. The clip drives the picture, a child
// of the jewel's root, so 0 means centred on the root and the root's own place is untouched.
eng::Clip nudge(std::string name, AnimProperty axis, float toward) {
  eng::Clip clip{std::move(name), 0.3f, false, {}, {}};
  clip.curves.push_back({"", axis, {{0, 0}, {0.12f, toward}, {0.3f, 0}}});
  return clip;
}

// Clips of a jewel's sprite object (its paths are relative to that object; "0" is the hint arrow).
void addJewelClips(eng::Animation& anim) {
  anim.addClip(pulse("Enable", 0.3f, {{0, 0}, {0.2f, 1.1f}, {0.3f, 1}}, {{0, 0}, {0.2f, 1.1f}, {0.3f, 1}}));
  // Ends at scale 0.8 and alpha 0.35 instead of the resting 1, and no other clip here drives the
  // sprite's own alpha.
  eng::Clip disable{"Disable", 0.35f, false, {}, {}};
  disable.curves.push_back({"", AnimProperty::ScaleX, {{0, 1}, {0.35f, 0.8f}}});
  disable.curves.push_back({"", AnimProperty::ScaleY, {{0, 1}, {0.35f, 0.8f}}});
  disable.curves.push_back({"", AnimProperty::Alpha, {{0, 1}, {0.35f, 0.35f}}});
  anim.addClip(std::move(disable));
  // Squash and stretch: 1.15 wide and 0.8 high at 0.08 s, then 0.95 wide and 1.05 high at 0.17 s,
  // then back to 1.
  anim.addClip(pulse("bounce", 0.25f, {{0, 1}, {0.08f, 1.15f}, {0.17f, 0.95f}, {0.25f, 1}},
                     {{0, 1}, {0.08f, 0.8f}, {0.17f, 1.05f}, {0.25f, 1}}));
  // The one looping clip: each curve's last value equals its first, so the repeat shows no jump.
  eng::Clip hint{"Suggesttion_New", 0.8f, true, {}, {}};
  hint.curves.push_back({"", AnimProperty::RotZ, {{0, 0}, {0.2f, 12}, {0.6f, -12}, {0.8f, 0}}});
  hint.curves.push_back({"", AnimProperty::ScaleX, {{0, 1}, {0.4f, 1.1f}, {0.8f, 1}}});
  hint.curves.push_back({"", AnimProperty::ScaleY, {{0, 1}, {0.4f, 1.1f}, {0.8f, 1}}});
  hint.curves.push_back({"0", AnimProperty::Alpha, {{0, 0.65f}, {0.4f, 1}, {0.8f, 0.65f}}});
  // Bobs between 0.26 and 0.26 - 0.1 = 0.16. The path "0" relies on the arrow staying the sprite's
  // first child.
  hint.curves.push_back({"0", AnimProperty::PosY, {{0, kArrowLift}, {0.4f, kArrowLift - kArrowBob}, {0.8f, kArrowLift}}});
  anim.addClip(std::move(hint));
  anim.addClip(nudge("MoveBack_Up", AnimProperty::PosY, 0.35f));
  anim.addClip(nudge("MoveBack_Down", AnimProperty::PosY, -0.35f));
  anim.addClip(nudge("MoveBack_Left", AnimProperty::PosX, -0.35f));
  anim.addClip(nudge("MoveBack_Right", AnimProperty::PosX, 0.35f));
}

eng::SpriteRenderer& addSprite(eng::SceneObject& object, eng::Sprite sprite, eng::Vec2 size, int order) {
  auto& r = object.addComponent<eng::SpriteRenderer>();
  r.sprite = sprite;
  r.size = size;
  r.sortingOrder = order;
  return r;
}

// Root: JewelObj, touch collider and the slide's animation; first child: the picture and its clips.
eng::SceneObject& makeJewel(eng::World& world, const std::string& name, eng::Sprite picture, int type) {
  eng::SceneObject& root = world.createObject(name);
  auto& jewel = root.addComponent<JewelObj>();
  jewel.jewel.JewelType = type;
  // The touch area is a full cell although the picture is only 0.92 wide. It sits on the root, so
  // clips that scale or nudge the child picture leave it alone.
  eng::Collider2D::box(root, {1, 1});
  root.addComponent<eng::Animation>().setEnabled(false);

  eng::SceneObject& sprite = world.createObject("Sprite", &root);
  jewel.render = addSprite(sprite, picture, {kJewelSize, kJewelSize}, 10);
  auto& clips = sprite.addComponent<eng::Animation>();
  addJewelClips(clips);
  clips.setEnabled(false);

  eng::SceneObject& arrow = world.createObject("HintArrow", &sprite);
  arrow.localPosition = {0, kArrowLift, -0.05f};
  addSprite(arrow, boardCellSprite("board/hintArrow", content::drawHintArrow), {kArrowSize, kArrowSize}, 12);
  arrow.setActive(false);
  jewel.m_arrObjArrow.emplace_back(arrow);
  return root;
}

// Dividing pixels by kCellPixels makes one cell's worth of pixels one world unit: an image half as
// long again as a cell is 1.5 units long. The lambda borrows `image`, so it must not be kept
// beyond this call.
eng::SceneObject& makePiece(eng::World& world, const std::string& name, const eng::Image& image, eng::Vec2 offset,
                            int order) {
  eng::Sprite sprite = boardSprite(name, [&image] { return image; });
  eng::SceneObject& piece = world.createObject(name);
  piece.localPosition = {offset.x, offset.y, 0};
  float px = float(kCellPixels);
  addSprite(piece, sprite, {float(sprite.width) / px, float(sprite.height) / px}, order);
  return piece;
}

}  // namespace

eng::World::Template cellTemplate() {
  return [](eng::World& world) -> eng::SceneObject& {
    eng::SceneObject& root = world.createObject("Cell");
    addSprite(root, {}, {1, 1}, 0);
    auto& cell = root.addComponent<CellObj>();
    eng::SceneObject& overlay = world.createObject("Effect", &root);
    overlay.localPosition = {0, 0, kOverlayDepth};
    addSprite(overlay, {}, {1, 1}, 20);
    overlay.setActive(false);

    auto& anim = root.addComponent<eng::Animation>();
    eng::Clip change{"CellChangeSprite", 0.3f, false, {}, {}};
    change.curves.push_back({"", AnimProperty::ScaleX, {{0, 1}, {0.15f, 0.8f}, {0.3f, 1}}});
    change.curves.push_back({"", AnimProperty::ScaleY, {{0, 1}, {0.15f, 0.8f}, {0.3f, 1}}});
    eng::Ref<CellObj> ref = cell;
    // Fires at 0.15 s, when the cell is at its smallest scale, 0.8, so the change falls at the
    // turn of the pulse. The clip is built per cell because the event is tied to that cell's own
    // CellObj; the Ref check covers a cell already gone.
    change.events.push_back({0.15f, [ref] {
                               if (CellObj* c = ref.get()) c->SetSpriteEvent();
                             }});
    anim.addClip(std::move(change));
    anim.setEnabled(false);
    return root;
  };
}

eng::World::Template borderSideTemplate(int side) {
  return [side](eng::World& world) -> eng::SceneObject& {
    eng::Image image;
    std::string name = eng::format("board/side{}", side);
    // Drawing is skipped once the name is registered. The empty image then passed on relies on
    // boardSprite returning the registered sprite without calling the lambda.
    if (!eng::SpriteRegistry::find(name)) image = content::drawBorderSide(side, kCellPixels);
    return makePiece(world, name, image, content::borderSideOffset(side, kCellPixels), 5);
  };
}

eng::World::Template cornerTemplate(int which) {
  return [which](eng::World& world) -> eng::SceneObject& {
    eng::Image image;
    std::string name = eng::format("board/corner{}", which);
    if (!eng::SpriteRegistry::find(name)) image = content::drawCorner(which, kCellPixels);
    eng::SceneObject& piece = makePiece(world, name, image, content::cornerOffset(which, kCellPixels), 6);
    piece.localPosition.z = -0.01f;  // corners lie over the ends of the sides
    return piece;
  };
}

eng::World::Template jewelTemplate() {
  return [](eng::World& world) -> eng::SceneObject& { return makeJewel(world, "Jewel", jewelSprite(0), 0); };
}

eng::World::Template magicJewelTemplate() {
  return [](eng::World& world) -> eng::SceneObject& {
    eng::Sprite orb = boardCellSprite("board/magic", content::drawMagicJewel);
    return makeJewel(world, "JewelMagic", orb, kMagicJewelType);
  };
}

eng::World::Template starTemplate() {
  return [](eng::World& world) -> eng::SceneObject& {
    eng::Sprite star = boardCellSprite("board/star", content::drawStar);
    return makeJewel(world, "JewelStar", star, kStarJewelType);
  };
}

}  // namespace scenes
