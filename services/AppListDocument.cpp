/*
 * Turns JSON text into checked documents and reads single fields out of their entries. Malformed
 * text comes back as nullopt instead of an exception, and parseList settles the overall shape
 * before entries are read. The field readers are lenient: a missing or mistyped field gives an
 * empty string or 0, so it does not cost the whole list. Versions and whole numbers both go
 * through number(), so digits in quotes count too.
 */
#include "services/AppListDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace applist {
namespace {

using nlohmann::json;

std::optional<json> parseJson(std::string_view text) {
  // With exceptions off, a syntax error yields a discarded value, which the next line turns into
  // nullopt.
  json parsed = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

// UTF-8 continuation bytes look like 10xxxxxx: the cut goes back to the start of a character.
std::string cutToCharacter(const std::string& text, size_t limit) {
  if (text.size() <= limit) return text;
  // text[end] is the first byte dropped. With a limit of 120 and a two-byte character at 119 and
  // 120, byte 120 is a continuation, so the cut moves to 119 and the character goes whole.
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

std::optional<json> parseList(std::string_view text, std::string& why) {
  std::optional<json> list = parseJson(text);
  if (!list) {
    why = text.empty() ? "it is empty" : "it is not JSON";
    return std::nullopt;
  }
  if (!list->is_object()) {
    why = "it is not a JSON object";
    return std::nullopt;
  }
  auto data = list->find("data");
  if (data == list->end() || !data->is_array()) {
    why = "it has no \"data\" array";
    return std::nullopt;
  }
  // One entry of another type rejects the whole list, while an empty array passes.
  if (!std::all_of(data->begin(), data->end(), [](const json& entry) { return entry.is_object(); })) {
    why = "an entry of \"data\" is not an object";
    return std::nullopt;
  }
  return list;
}

std::optional<float> parseVersion(std::string_view text) {
  std::optional<json> document = parseJson(text);
  if (!document || !document->is_object()) return std::nullopt;
  auto version = document->find("version");
  if (version == document->end() || !version->is_object()) return 0.f;
  auto ver = version->find("ver");
  if (ver == version->end()) return 0.f;
  std::optional<double> value = number(*ver);
  // Read as a single-precision number: a huge double becomes infinite there, and that counts as unreadable.
  float single = value ? float(*value) : 0.f;
  return std::isfinite(single) ? single : 0.f;
}

size_t usedEntries(const json& list) {
  auto data = list.find("data");
  if (data == list.end() || !data->is_array()) return 0;
  return std::min(data->size(), kMaxEntries);
}

std::optional<double> number(const json& value) {
  double result = 0;
  if (value.is_number()) {
    result = value.get<double>();
  } else if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), result);
    // from_chars stops at the first character it cannot use, so "12abc" parses as 12 with text
    // left over and is refused here.
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // from_chars also accepts "inf" and "nan", which end here.
  if (!std::isfinite(result)) return std::nullopt;
  return result;
}

std::string text(const json& entry, const char* key) {
  auto field = entry.find(key);
  if (field == entry.end() || !field->is_string()) return {};
  return cutToCharacter(field->get_ref<const std::string&>(), kMaxTextBytes);
}

std::string package(const json& entry) {
  auto field = entry.find("package");
  return field != entry.end() && field->is_string() ? field->get<std::string>() : std::string();
}

long long whole(const json& entry, const char* key) {
  auto field = entry.find(key);
  if (field == entry.end()) return 0;
  std::optional<double> value = number(*field);
  if (!value) return 0;
  constexpr double kLimit = 1e18;  // far beyond any count, still inside long long
  // Clamped before the cast, because converting a double outside the range of long long is
  // undefined. The fraction is dropped towards zero: -2.7 gives -2.
  return (long long)std::trunc(std::clamp(*value, -kLimit, kLimit));
}

}  // namespace applist
