/*
 * Plays a make-believe video: a timed animation with a countdown, then an end card, until the
 * player closes it. open() stores the creative and length, then builds the page; update() adds up
 * real time and calls complete() once when the length is reached. onCompleted runs at that moment,
 * while onClosed runs on closing and says whether the end was reached. The parts are held as Refs
 * and checked before use.
 */
#include "engine/ads/video_overlay.h"

#include <cmath>

#include "engine/ads/ad_art.h"
#include "engine/ads/ad_layer.h"
#include "engine/ads/ad_ui.h"
#include "engine/ads/overlay_parts.h"
#include "engine/format.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace eng::ads {
namespace {

constexpr Vec2 kPillSize{196, 40};
// Puts the pill's left edge 16 from the screen's left; half its width is added because positions
// are centres. Its height matches the close button's.
constexpr Vec2 kPillPosition{-kDesignWidth / 2 + 16 + kPillSize.x / 2, 362};
constexpr float kHeroY = 70;

Sprite pillSprite(Color color) { return art::gradientBox(kPillSize, kPillSize.y / 2, color, color); }

}  // namespace

VideoOverlay& VideoOverlay::open(AdLayer& layer, const Creative& creative, float seconds, const std::string& caption) {
  SceneObject& root = blockingRoot(layer.overlayRoot(), "RewardedVideo");
  auto& overlay = root.addComponent<VideoOverlay>();
  // Both are set before build(), whose first countdown text needs the length. The creative is
  // copied because the end card is built long after the caller's reference may be gone.
  overlay.creative_ = creative;
  overlay.seconds_ = seconds;
  overlay.build(creative, caption);
  return overlay;
}

void VideoOverlay::build(const Creative& c, const std::string& caption) {
  buildSpot(c);
  // Filled at the end; before the countdown and the close button so that those stay on top of it.
  SceneObject& endCard = ui::node(object(), "EndCard", {0, 0});
  endCard.setActive(false);
  endCard_ = endCard;
  buildControls(caption);
  showCountdown();
  // Places the icon and the lights for time 0, so that they are right before the first update().
  animate(0);
}

// The "video": the app's icon bobbing in its colours, with lights drifting up behind it.
void VideoOverlay::buildSpot(const Creative& c) {
  SceneObject& root = object();
  ui::image(root, "Black", {0, 0}, {kDesignWidth, kDesignHeight}, {}, Color::black());
  tintedBackdrop(root, c, 1.5f);

  Sprite dot = art::softDot(64);
  for (int i = 0; i < 9; ++i) {
    // The remainders scatter sizes and speeds without random numbers, so each run looks alike: the
    // first five bubbles are 26, 50, 74, 38 and 62 wide.
    float size = 26 + float((i * 37) % 5) * 12;
    auto& d = ui::image(root, "Bubble", {0, 0}, {size, size}, dot, art::hsv(c.hue + float(i) * 14, 0.3f, 1.f, 0.5f));
    drifts_.push_back({d.object(), -200 + float(i) * 50, 40 + float((i * 53) % 7) * 12, float(i) * 1.7f});
  }
  // The icon, name and tagline go when the end card comes: the name is wider than the card.
  SceneObject& spot = ui::node(root, "Spot", {0, 0});
  spot_ = spot;
  SceneObject& hero = ui::node(spot, "Hero", {0, kHeroY});
  ui::image(hero, "Glow", {0, 0}, {300, 300}, dot, art::hsv(c.hue, 0.4f, 1.f, 0.55f));
  ui::image(hero, "Icon", {0, 0}, {170, 170}, art::appIcon(170, c));
  hero_ = hero;
  auto& name = ui::text(spot, "AppName", c.appName, {0, -110}, {440, 50}, 36, Color::white(), true);
  name.outline = Color{0, 0, 0, 0.35f};
  ui::text(spot, "Tagline", c.tagline, {0, -150}, {440, 30}, 19, Color{1, 1, 1, 0.85f});
}

// The countdown, the close button, the tag and the progress bar.
void VideoOverlay::buildControls(const std::string& caption) {
  SceneObject& root = object();
  auto& pill = ui::image(root, "CountdownPill", kPillPosition, kPillSize, pillSprite(Color{0, 0, 0, 0.55f}));
  countdownPill_ = pill;
  countdown_ = ui::text(pill.object(), "Countdown", "", {0, 0}, kPillSize, 17, Color::white(), true);
  closeButton(root, [self = Ref<VideoOverlay>(this)] {
    if (self) self->close();
  });

  ui::adBadge(root, {-kDesignWidth / 2 + 14, -366}, 18);
  ui::text(root, "Caption", caption, {-kDesignWidth / 2 + 50 + 120, -366}, {240, 22}, 14, Color{1, 1, 1, 0.8f}, false,
           UiText::Align::Left);
  ui::image(root, "Track", {0, -394}, {kDesignWidth, 6}, {}, Color{1, 1, 1, 0.22f});
  auto& bar = ui::image(root, "Progress", {0, -394}, {kDesignWidth, 6}, {}, ui::kBadge);
  bar.fill = UiImage::Fill::Horizontal;
  bar.fillAmount = 0;
  progress_ = bar;
}

float VideoOverlay::remainingSeconds() const { return std::max(0.f, seconds_ - elapsed_); }

void VideoOverlay::update() {
  if (closed_) return;
  // Unscaled time keeps the video running at normal speed when the game is slowed or stopped by
  // its time scale.
  elapsed_ += world().time().unscaledDelta;
  animate(elapsed_);
  // The animation goes on after the end, but the countdown does not, so complete() runs only once.
  if (completed_) return;
  if (UiImage* bar = progress_.get()) bar->fillAmount = clamp01(elapsed_ / seconds_);
  if (elapsed_ >= seconds_) complete();
  else showCountdown();
}

void VideoOverlay::animate(float t) {
  if (SceneObject* hero = hero_.get()) {
    hero->localPosition.y = kHeroY + 12 * std::sin(t * 2.2f);
    float pulse = 1 + 0.03f * std::sin(t * 4.4f);
    hero->localScale = {pulse, pulse, 1};
  }
  for (const Drift& d : drifts_)
    if (SceneObject* dot = d.dot.get()) {
      // Each dot rises from -450 to 450 and wraps round, with its phase giving a head start. The
      // second one (phase 1.7, speed 88) starts near -285 and wraps after about 8.4 seconds.
      float y = std::fmod(d.phase * 97 + t * d.speed, 900.f) - 450;
      dot->localPosition = {d.x + 24 * std::sin(t * 1.3f + d.phase), y, 0};
    }
}

void VideoOverlay::showCountdown() {
  // Rounds up, so 4.2 seconds left reads as 5 and the text does not reach 0 early. The small slack
  // stops a float error such as 5.00005 from showing 6.
  if (UiText* text = countdown_.get())
    text->text = eng::format("Reward in {} s", int(std::ceil(remainingSeconds() - 1e-4f)));
}

// Fills the end card only now, in the node that build() placed beneath the controls, so the close
// button stays on top. onCompleted comes last, when the page already shows its final state.
void VideoOverlay::complete() {
  completed_ = true;
  if (UiText* text = countdown_.get()) text->text = "Reward earned ✓";
  if (UiImage* pill = countdownPill_.get()) pill->sprite = pillSprite(Color::rgb8(40, 170, 90, 235));
  if (UiImage* bar = progress_.get()) bar->fillAmount = 1;

  if (SceneObject* end = endCard_.get()) {
    buildEndCard(*end);
    end->setActive(true);
    if (SceneObject* spot = spot_.get()) spot->setActive(false);
  }
  if (onCompleted) onCompleted();
}

// The app again, with its call to action.
void VideoOverlay::buildEndCard(SceneObject& root) {
  ui::image(root, "Dim", {0, 0}, {kDesignWidth, kDesignHeight}, {}, Color{0, 0, 0, 0.55f});
  Vec2 cardSize{380, 400};
  auto& card = ui::image(root, "Card", {0, -10}, cardSize,
                         art::gradientBox(cardSize, 24, Color::rgb8(255, 255, 255), Color::rgb8(236, 239, 246)));
  ui::image(card.object(), "Icon", {0, 100}, {120, 120}, art::appIcon(120, creative_));
  ui::text(card.object(), "AppName", creative_.appName, {0, 4}, {350, 40}, 28, ui::kInk, true);
  ui::text(card.object(), "Tagline", creative_.tagline, {0, -30}, {350, 26}, 16, ui::kMutedInk);
  ui::text(card.object(), "Rating", eng::format("★ {:.1f}  ·  Free", creative_.rating), {0, -58}, {350, 24}, 15,
           Color::rgb8(214, 150, 0), true);
  ui::actionButton(card.object(), {0, -140}, {260, 58}, creative_);
}

// The flag makes repeated calls harmless and also stops update(). completed_ tells the listener
// whether this was an early close: false before the end, true from complete() on.
void VideoOverlay::close() {
  if (closed_) return;
  closed_ = true;
  world().destroy(object());
  if (onClosed) onClosed(completed_);
}

}  // namespace eng::ads
