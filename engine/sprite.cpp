/*
 * Keeps pictures in one table indexed by texture id and makes the pixels of lazy ones only on
 * demand. An entry from add holds its pixels from the start; one from addLazy gets them through
 * image(), ahead of time through prepareNext, or from outside through provide. While an entry
 * keeps its maker, its pixels can be dropped and made again. The table has no lock, so calls must
 * not overlap across threads. Pointers into it last only until the next add or addLazy, which may
 * move the entries.
 */
#include "engine/sprite.h"

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/packed_image.h"

namespace eng {
namespace {

struct Entry {
  Image image;
  std::string name;
  uint32_t version = 0;
  int width = 0, height = 0;
  std::function<Image()> make;  // a lazy picture's maker: kept, so that its pixels can be let go and made again
  bool made = false;            // made at least once
  bool ahead = false;           // made by prepareNext and not asked for since
  PackedImage packed;           // a picture made ahead, until it is first asked for
  // Unpacked size, taken from the stored dimensions: it is known before any pixels exist and stays
  // the same while they are packed.
  size_t bytes() const { return size_t(width) * size_t(height) * sizeof(uint32_t); }
  bool holds() const { return !image.empty() || !packed.empty(); }
};

// True only when e.image was filled. The packed copy is dropped either way, so after a failure
// realize goes on to the maker.
bool unpack(Entry& e) {
  if (e.packed.empty()) return false;
  const bool unpacked = unpackImage(e.packed, e.image);
  if (!unpacked) Log::warning(eng::format("Sprite '{}' could not be unpacked; it is made again", e.name));
  e.packed = PackedImage{};
  return unpacked;
}

void realize(Entry& e) {
  // The order matters: pixels already held are kept, then a packed copy is tried, and the maker
  // runs only when both are lacking.
  if (!e.make || !e.image.empty() || unpack(e)) return;
  e.made = true;
  Image img = e.make();
  if (img.width != e.width || img.height != e.height) {
    Log::warning(eng::format("Sprite '{}' was made {}x{}, not the promised {}x{}", e.name, img.width, img.height,
                             e.width, e.height));
    // Sprites already handed out carry the promised size, so a picture of another size is replaced
    // by a new Image of that size.
    img = Image(e.width, e.height);
  }
  e.image = std::move(img);
}

// Slot 0 is never used: a texture id of 0 means "no picture".
struct Table {
  std::vector<Entry> entries{1};
  std::unordered_map<std::string, uint32_t> byName;
  uint32_t lastVersion = 0;  // versions are unique across clear(), so a cached texture never looks current by accident
  std::vector<std::pair<const void*, std::function<void(uint32_t)>>> releaseListeners;
};

Table& table() {
  static Table t;
  return t;
}

bool valid(uint32_t texture) { return texture != 0 && texture < table().entries.size(); }

}  // namespace

Sprite SpriteRegistry::add(Image image, std::string name) {
  if (image.empty() || image.pixels.size() != size_t(image.width) * size_t(image.height)) {
    Log::warning(eng::format("Sprite '{}' has no pixels ({}x{}); not registered", name, image.width, image.height));
    return {};
  }
  Table& t = table();
  auto id = uint32_t(t.entries.size());
  Sprite sprite{id, image.width, image.height};
  if (!name.empty()) t.byName[name] = id;  // a later picture of the same name wins
  // Read before the list below moves the image away.
  int w = image.width, h = image.height;
  t.entries.push_back({std::move(image), std::move(name), ++t.lastVersion, w, h, nullptr, true});
  return sprite;
}

Sprite SpriteRegistry::addLazy(int width, int height, std::function<Image()> make, std::string name) {
  if (width <= 0 || height <= 0 || !make) {
    Log::warning(eng::format("Sprite '{}' has no size ({}x{}); not registered", name, width, height));
    return {};
  }
  Table& t = table();
  auto id = uint32_t(t.entries.size());
  if (!name.empty()) t.byName[name] = id;
  t.entries.push_back({Image{}, std::move(name), ++t.lastVersion, width, height, std::move(make), false});
  return {id, width, height};
}

const Image* SpriteRegistry::image(uint32_t texture) {
  if (!valid(texture)) return nullptr;
  Entry& e = table().entries[texture];
  realize(e);
  // Once asked for, the picture no longer counts against kAheadBytes, which makes room for
  // prepareNext.
  e.ahead = false;
  return &e.image;
}

Sprite SpriteRegistry::find(const std::string& name) {
  Table& t = table();
  auto it = t.byName.find(name);
  if (it == t.byName.end()) return {};
  const Entry& e = t.entries[it->second];
  return {it->second, e.width, e.height};
}

bool SpriteRegistry::releasePixels(uint32_t texture, size_t minBytes) {
  if (!valid(texture)) return false;
  Entry& e = table().entries[texture];
  // Without a maker the pixels could not be made again. The made flag stays set after a release,
  // so prepareNext passes the picture by.
  if (!e.make || !e.holds() || e.bytes() < minBytes) return false;
  e.image = Image{};
  e.packed = PackedImage{};
  return true;
}

void SpriteRegistry::release(Sprite sprite) {
  if (!valid(sprite.texture)) return;
  // Listeners are told even when the entry has no maker and keeps its pixels. A listener must not
  // add or remove listeners, since that would change the vector during this loop.
  for (auto& [owner, listener] : table().releaseListeners) listener(sprite.texture);
  releasePixels(sprite.texture, 0);
}

void SpriteRegistry::addReleaseListener(const void* owner, std::function<void(uint32_t)> listener) {
  // Each owner has at most one listener; adding another replaces it.
  removeReleaseListener(owner);
  table().releaseListeners.emplace_back(owner, std::move(listener));
}

void SpriteRegistry::removeReleaseListener(const void* owner) {
  std::erase_if(table().releaseListeners, [owner](const auto& entry) { return entry.first == owner; });
}

bool SpriteRegistry::holdsPixels(uint32_t texture) { return valid(texture) && table().entries[texture].holds(); }

namespace {

// The next lazy picture prepareNext would make: not made yet, and within what pictures made ahead may hold.
Entry* nextToPrepare() {
  size_t held = 0;
  for (const auto& e : table().entries)
    if (e.ahead && e.holds()) held += e.bytes();
  // A picture too big for the remaining room is skipped and a later, smaller one may be chosen.
  // With a 1024x512 picture held (2097152 bytes), a 512x512 one (1048576) just fits the 3145728
  // allowed, but another 1024x512 does not.
  for (auto& e : table().entries)
    if (e.make && !e.made && held + e.bytes() <= SpriteRegistry::kAheadBytes) return &e;
  return nullptr;
}

}  // namespace

bool SpriteRegistry::prepareNext() {
  Entry* e = nextToPrepare();
  if (!e) return false;
  // This also sets made, so the next call moves on to another picture.
  realize(*e);
  // Kept packed until it is shown: most of what is made ahead is runs of one colour.
  e->packed = packImage(e->image);
  e->image = Image{};
  e->ahead = true;
  return true;
}

void SpriteRegistry::notAhead(Sprite sprite) {
  if (!valid(sprite.texture)) return;
  Entry& e = table().entries[sprite.texture];
  if (e.make) e.made = true;  // made on demand when drawn: image() makes what it lacks
}

bool SpriteRegistry::anyToPrepare() { return nextToPrepare() != nullptr; }

std::function<Image()> SpriteRegistry::pendingMaker(uint32_t texture) {
  if (!valid(texture)) return {};
  const Entry& e = table().entries[texture];
  if (!e.make || e.holds()) return {};
  // A copy of the maker is returned, so running it needs no access to the table.
  return e.make;
}

bool SpriteRegistry::provide(Sprite sprite, Image image) {
  if (!valid(sprite.texture)) return false;
  Entry& e = table().entries[sprite.texture];
  // If the picture was made here while a worker was drawing it, the worker's result is turned down
  // and the held pixels stay.
  if (!e.make || e.holds() || image.width != e.width || image.height != e.height) return false;
  e.made = true;
  e.image = std::move(image);
  return true;
}

uint32_t SpriteRegistry::version(uint32_t texture) { return valid(texture) ? table().entries[texture].version : 0; }

bool SpriteRegistry::describe(uint32_t texture, Info& out) {
  if (!valid(texture)) return false;
  const Entry& e = table().entries[texture];
  out = {e.width, e.height, e.version};
  return true;
}

void SpriteRegistry::replace(Sprite sprite, Image image) {
  if (!valid(sprite.texture)) {
    Log::warning(eng::format("Sprite {} does not exist; nothing replaced", sprite.texture));
    return;
  }
  if (image.empty()) {
    Log::warning(eng::format("Replacement for sprite {} has no pixels; kept the old picture", sprite.texture));
    return;
  }
  Table& t = table();
  Entry& e = t.entries[sprite.texture];
  // Without its maker the entry behaves like one from add: releasePixels refuses it from now on.
  // The size may change, but Sprite values handed out earlier keep the old one.
  e.make = nullptr;
  e.made = true;
  e.width = image.width;
  e.height = image.height;
  e.image = std::move(image);
  e.packed = PackedImage{};
  e.version = ++t.lastVersion;
}

void SpriteRegistry::clear() {
  Table& t = table();
  // Slot 0 stays, and ids start again at 1, so a Sprite kept from before may name a new picture.
  // lastVersion and the release listeners are left alone.
  t.entries.resize(1);
  t.byName.clear();
}

size_t SpriteRegistry::count() { return table().entries.size() - 1; }

}  // namespace eng
