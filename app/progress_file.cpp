/*
 * Converts the preference store's entries to a JSON document and back, with no file access of its
 * own. progressDocument writes the entries in the order given, turning bytes that are not UTF-8
 * into base64. readProgressDocument works from the outside in: size, JSON syntax, header, then
 * entry by entry through readEntry, entryValue and, for the level records, recordsProblem. The
 * helpers describe what is wrong in a problem string. The first problem found ends the reading and
 * drops the entries gathered so far, so the result holds the whole document or none of it.
 */
#include "app/progress_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/format.h"
#include "flow/PlayerUtils.h"
#include "flow/RecordsReader.h"
#include "services/GameConfig.h"

namespace app {
namespace {

using nlohmann::json;

// --- base64, for bytes JSON strings cannot carry ---

constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes make 24 bits, cut into four 6-bit digits; n bytes fill n + 1 digits and '=' takes
// the rest. For "Ma", v is 0x4D6100, the digits are 19, 22 and 4, and the result is "TWE=".
std::string toBase64(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t v = 0;
    // The uint8_t cast matters where char is signed: a byte of 0x80 or more would otherwise widen
    // with its high bits set and spoil the bits already in v.
    for (size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? uint8_t(bytes[i + k]) : 0u);
    for (size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

int digitValue(char c) {
  // strchr also finds the terminating null, which would make '\0' digit 64, hence the test of c.
  const char* at = c ? std::strchr(kDigits, c) : nullptr;
  return at ? int(at - kDigits) : -1;
}

bool fromBase64(std::string_view text, std::string& out) {
  if (text.size() % 4 != 0) return false;
  out.clear();
  for (size_t i = 0; i < text.size(); i += 4) {
    int pad = 0;
    // Padding counts just at the end of the last group; elsewhere '=' has no digit value and
    // fails. "TWE=" has pad 1 and gives two bytes.
    if (i + 4 == text.size() && text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
      const int d = int(k) >= 4 - pad ? 0 : digitValue(text[i + k]);
      if (d < 0) return false;
      v = v << 6 | uint32_t(d);
    }
    out += char(v >> 16);
    if (pad < 2) out += char(v >> 8);
    if (pad < 1) out += char(v);
  }
  return true;
}

// dump() throws type_error for a string that is not valid UTF-8, so this test agrees with the
// library that later writes the document.
bool isUtf8(std::string_view s) {
  try {
    (void)json(std::string(s)).dump();
    return true;
  } catch (const json::type_error&) {
    return false;
  }
}

// --- writing ---

void putText(nlohmann::ordered_json& entry, const char* field, const std::string& bytes) {
  if (isUtf8(bytes)) entry[field] = bytes;
  else entry[std::string(field) + "_base64"] = toBase64(bytes);
}

nlohmann::ordered_json floatValue(float f) {
  if (std::isfinite(f)) return double(f);
  return f > 0 ? "inf" : "-inf";  // a stored NaN reads back as 0, so it never gets here
}

}  // namespace

std::string progressDocument(const std::vector<eng::PrefsEntry>& entries) {
  // Ordered: the format and its version come first in the file, as a reader looks for them.
  using ordered = nlohmann::ordered_json;
  ordered keys = ordered::array();
  for (const eng::PrefsEntry& e : entries) {
    ordered entry = ordered::object();
    putText(entry, "key", e.key);
    if (const int* i = std::get_if<int>(&e.value)) {
      entry["type"] = "int";
      entry["value"] = *i;
    } else if (const float* f = std::get_if<float>(&e.value)) {
      entry["type"] = "float";
      entry["value"] = floatValue(*f);
    } else {
      entry["type"] = "text";
      putText(entry, "value", std::get<std::string>(e.value));
    }
    keys.push_back(std::move(entry));
  }
  ordered doc = ordered::object();
  doc["format"] = kProgressFormat;
  doc["version"] = kProgressVersion;
  doc["keys"] = std::move(keys);
  return doc.dump(1) + "\n";
}

namespace {

// --- reading ---

// A string field, or its base64 twin; `problem` is set when neither is there as it should be.
std::optional<std::string> textField(const json& entry, const std::string& field, std::string& problem) {
  if (auto plain = entry.find(field); plain != entry.end()) {
    if (plain->is_string()) return plain->get<std::string>();
    problem = field + " is not a string";
    return std::nullopt;
  }
  auto coded = entry.find(field + "_base64");
  std::string bytes;
  if (coded == entry.end()) problem = "no " + field;
  else if (!coded->is_string() || !fromBase64(coded->get<std::string>(), bytes))
    problem = field + "_base64 is not base64";
  else return bytes;
  return std::nullopt;
}

std::optional<int> intValue(const json& v) {
  if (!v.is_number_integer()) return std::nullopt;
  // The parser keeps non-negative integers as unsigned, so they are checked as such:
  // 18446744073709551615 read as int64_t would turn into -1 and pass.
  if (v.is_number_unsigned()) {
    const auto u = v.get<uint64_t>();
    if (u > uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
    return int(u);
  }
  const auto i = v.get<int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
  return int(i);
}

std::optional<float> floatValueOf(const json& v) {
  if (v == "inf") return std::numeric_limits<float>::infinity();
  if (v == "-inf") return -std::numeric_limits<float>::infinity();
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  // The range is tested while the value is still a double, as converting one beyond float's range
  // is undefined; 1e39 is refused here.
  if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return std::nullopt;
  return float(d);
}

// The value of one entry with its declared type; empty `problem` when it is one.
std::optional<std::variant<int, float, std::string>> entryValue(const json& entry, std::string& problem) {
  const auto type = entry.find("type");
  if (type == entry.end() || !type->is_string()) {
    problem = "no type";
    return std::nullopt;
  }
  const std::string kind = type->get<std::string>();
  if (kind == "text") {
    std::optional<std::string> text = textField(entry, "value", problem);
    // The limit applies to the decoded bytes. text is set even when it is too long, so the test
    // below needs problem as well.
    if (text && text->size() > kProgressMaxTextBytes)
      problem = eng::format("a text of {} bytes, more than {}", text->size(), kProgressMaxTextBytes);
    if (!text || !problem.empty()) return std::nullopt;
    return std::move(*text);
  }
  const auto value = entry.find("value");
  // The declared type decides the alternative stored: 5 as "float" becomes 5.0f, while 5.0 as
  // "int" is refused.
  if (kind == "int" || kind == "float") {
    if (value == entry.end()) problem = "no value";
    else if (kind == "int") {
      if (auto i = intValue(*value)) return *i;
      problem = "the int value is not a whole number from -2147483648 to 2147483647";
    } else {
      if (auto f = floatValueOf(*value)) return *f;
      problem = "the float value is not a number a float holds";
    }
    return std::nullopt;
  }
  problem = "type \"" + kind + "\" is none of int, float and text";
  return std::nullopt;
}

std::vector<std::string> splitOnCommas(std::string_view text) {
  std::vector<std::string> pieces;
  // A text with n commas gives n + 1 pieces, so one that ends in a comma has an empty last piece;
  // recordsProblem counts on this.
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    pieces.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return pieces;
    start = comma + 1;
  }
}

// Records saved by the game: whole records, no more of them than there are levels, none damaged.
std::string recordsProblem(const std::variant<int, float, std::string>& value) {
  const std::string* text = std::get_if<std::string>(&value);
  if (!text) return "the level records are not a text";
  // Empty text has to be caught here: it splits into one empty piece, which the shape check below
  // would pass as zero records.
  if (text->empty()) return "the level records are empty";
  const std::vector<std::string> pieces = splitOnCommas(*text);
  // Each of a record's four fields ends in a comma: "False,3,85000,0," splits into 5 pieces, and
  // (5 - 1) / 4 is 1 record. Without the last comma the final piece is not empty, and the text is
  // refused.
  const size_t records = (pieces.size() - 1) / 4;
  if (!pieces.back().empty() || (pieces.size() - 1) % 4 != 0)
    return "the level records end halfway through a record";
  if (records > size_t(GameConfig::LEVEL_MAX))
    return eng::format("the level records hold {} records, more than the {} levels", records, GameConfig::LEVEL_MAX);
  RecordsReader reader(*text);
  for (size_t i = 0; i < records; ++i) reader.next();
  return reader.damaged() ? reader.damageReport() : std::string();
}

std::string headerProblem(const json& doc) {
  if (!doc.is_object()) return "not a saved-progress file (no JSON object)";
  // value() needs an object, hence the order. Its null default turns a missing field into a
  // mismatch instead of an exception.
  if (doc.value("format", json()) != kProgressFormat)
    return eng::format("not a saved-progress file (no \"format\": \"{}\")", kProgressFormat);
  const json version = doc.value("version", json());
  if (!version.is_number_integer()) return "the file has no format version";
  // The version is judged before the keys, so a file of version 2 is reported as newer even when
  // its keys are laid out differently.
  if (const int64_t v = version.get<int64_t>(); v != kProgressVersion)
    return v > kProgressVersion
               ? eng::format("the file is of format version {}, from a newer game; this one reads version {}", v,
                             kProgressVersion)
               : eng::format("format version {} is unknown; this game reads version {}", v, kProgressVersion);
  const auto keys = doc.find("keys");
  if (keys == doc.end() || !keys->is_array()) return "the file has no list of keys";
  if (keys->size() > kProgressMaxKeys)
    return eng::format("the file holds {} keys, more than {}", keys->size(), kProgressMaxKeys);
  return {};
}

// One element of "keys"; `key` is set as soon as it is known, for the message.
std::optional<eng::PrefsEntry> readEntry(const json& item, std::set<std::string, std::less<>>& seen, std::string& key,
                                         std::string& problem) {
  if (!item.is_object()) {
    problem = "not an object";
    return std::nullopt;
  }
  std::optional<std::string> name = textField(item, "key", problem);
  if (!name) return std::nullopt;
  key = *name;
  // seen holds decoded keys, so "A" and the base64 "QQ==" count as the same key. Empty and
  // overlong keys are turned away before they get into it.
  if (key.empty()) problem = "an empty key";
  else if (key.size() > kProgressMaxKeyBytes)
    problem = eng::format("a key of {} bytes, more than {}", key.size(), kProgressMaxKeyBytes);
  else if (!seen.insert(key).second) problem = "the key a second time";
  if (!problem.empty()) return std::nullopt;
  auto value = entryValue(item, problem);
  if (value && key == PlayerUtils::KEY_DATA) problem = recordsProblem(*value);
  if (!value || !problem.empty()) return std::nullopt;
  return eng::PrefsEntry{key, std::move(*value)};
}

}  // namespace

ProgressRead readProgressDocument(std::string_view text) {
  ProgressRead read;
  // Checked before parsing, so that an oversized text costs no JSON tree.
  if (text.size() > kProgressMaxFileBytes) {
    read.problem = eng::format("the file is {} bytes, more than {}", text.size(), kProgressMaxFileBytes);
    return read;
  }
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    read.problem = eng::format("the file is not JSON ({})", e.what());
    return read;
  }
  if (read.problem = headerProblem(doc); !read.problem.empty()) return read;
  std::set<std::string, std::less<>> seen;
  // headerProblem has made sure that the list exists; operator[] on a document without it would
  // add a null.
  const json& keys = doc["keys"];
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string key, problem;
    std::optional<eng::PrefsEntry> entry = readEntry(keys[i], seen, key, problem);
    if (!entry) {
      const std::string place = key.empty() ? eng::format("keys[{}]", i) : eng::format("keys[{}] (\"{}\")", i, key);
      read.problem = place + ": " + problem;
      read.entries.clear();
      return read;
    }
    read.entries.push_back(std::move(*entry));
  }
  return read;
}

}  // namespace app
