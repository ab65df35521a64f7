#include "engine/sprite.h"

#include <unordered_map>
#include <vector>

#include "engine/format.h"
#include "engine/log.h"

namespace eng {
namespace {

struct Entry {
  Image image;
  std::string name;
  uint32_t version = 0;
};

// Slot 0 is never used: a texture id of 0 means "no picture".
struct Table {
  std::vector<Entry> entries{1};
  std::unordered_map<std::string, uint32_t> byName;
  uint32_t lastVersion = 0;  // versions are unique across clear(), so a cached texture never looks current by accident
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
  t.entries.push_back({std::move(image), std::move(name), ++t.lastVersion});
  return sprite;
}

const Image* SpriteRegistry::image(uint32_t texture) { return valid(texture) ? &table().entries[texture].image : nullptr; }

Sprite SpriteRegistry::find(const std::string& name) {
  Table& t = table();
  auto it = t.byName.find(name);
  if (it == t.byName.end()) return {};
  const Image& img = t.entries[it->second].image;
  return {it->second, img.width, img.height};
}

uint32_t SpriteRegistry::version(uint32_t texture) { return valid(texture) ? table().entries[texture].version : 0; }

bool SpriteRegistry::describe(uint32_t texture, Info& out) {
  if (!valid(texture)) return false;
  const Entry& e = table().entries[texture];
  out = {e.image.width, e.image.height, e.version};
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
  e.image = std::move(image);
  e.version = ++t.lastVersion;
}

void SpriteRegistry::clear() {
  Table& t = table();
  t.entries.resize(1);
  t.byName.clear();
}

size_t SpriteRegistry::count() { return table().entries.size() - 1; }

}  // namespace eng
