#pragma once
// Saved progress as a file a player can keep: every key of the preference store in a versioned JSON document,
//   {"format": "brightmoor-progress", "version": 1,
//    "keys": [{"key": "DATA", "type": "text", "value": "False,3,85000,0,..."}, {"key": "one", "type": "int",
//              "value": 1}, {"key": "LASTPOS", "type": "float", "value": 12.5}, ...]}
// JSON holds neither bytes that are not UTF-8 nor infinite numbers: such a key or text is written as
// "key_base64" / "value_base64", an infinite float as the string "inf" or "-inf".
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs.h"

namespace app {

inline constexpr const char* kProgressFormat = "brightmoor-progress";
inline constexpr int kProgressVersion = 1;

// What an import accepts: a full store is some 40 KB of some 30 keys.
inline constexpr size_t kProgressMaxFileBytes = size_t(16) << 20;
inline constexpr size_t kProgressMaxKeys = 10000;
inline constexpr size_t kProgressMaxKeyBytes = 1024;
inline constexpr size_t kProgressMaxTextBytes = size_t(4) << 20;

std::string progressDocument(const std::vector<eng::PrefsEntry>& entries);

struct ProgressRead {
  std::vector<eng::PrefsEntry> entries;
  std::string problem;  // empty when the whole document checked out
};

// Checks the whole document: its format and version, every entry's key and type, sizes, no key twice, and the
// level records ("DATA") readable without damage.
ProgressRead readProgressDocument(std::string_view text);

}  // namespace app
