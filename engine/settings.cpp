#include "engine/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/text_assets.h"

namespace eng {
namespace {
using Json = nlohmann::json;

// Numbers and booleans are kept in their JSON spelling: "480", "0.5", "true".
bool asText(const Json& value, std::string& out) {
  if (value.is_string()) out = value.get<std::string>();
  else if (value.is_number() || value.is_boolean()) out = value.dump();
  else return false;
  return true;
}

template <typename T>
bool parseWhole(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && stop == end && !text.empty();
}

std::string lowered(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}
}  // namespace

bool Settings::loadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::error(fmt::format("Settings file {} could not be read", path));
    return false;
  }
  Json root;
  std::string error;
  try {
    root = Json::parse(in);
    if (!root.is_object()) error = "the top level is not an object";
  } catch (const Json::exception& e) {
    error = e.what();
  }
  if (!error.empty()) {
    Log::error(fmt::format("Settings file {} is not valid, keeping the values before it: {}", path, error));
    return false;
  }
  for (const auto& [key, value] : root.items()) {
    std::string text;
    if (asText(value, text)) values_[key] = std::move(text);
    else Log::warning(fmt::format("Settings file {}: \"{}\" must be a string, number or boolean", path, key));
  }
  return true;
}

bool Settings::loadDefaults() { return loadFile(assetsRoot() + "/settings.json"); }

bool Settings::applyOverride(std::string_view assignment) {
  size_t equals = assignment.find('=');
  if (equals == 0 || equals == std::string_view::npos) {
    Log::error(fmt::format("Setting override \"{}\" is not of the form key=value", assignment));
    return false;
  }
  set(std::string(assignment.substr(0, equals)), std::string(assignment.substr(equals + 1)));
  return true;
}

void Settings::set(std::string key, std::string value) {
  reported_.erase(key);
  values_[std::move(key)] = std::move(value);
}

const std::string* Settings::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool Settings::has(std::string_view key) const { return find(key) != nullptr; }

std::string Settings::string(std::string_view key, std::string_view def) const {
  const std::string* value = find(key);
  return value ? *value : std::string(def);
}

// The value itself stays out of the log: some settings are identifiers that are not ours to print.
void Settings::reportBadValue(std::string_view key, std::string_view kind) const {
  if (reported_.insert(std::string(key)).second)
    Log::warning(fmt::format("Setting \"{}\" is not {}; using the default", key, kind));
}

int Settings::integer(std::string_view key, int def) const {
  const std::string* value = find(key);
  int out = 0;
  if (!value) return def;
  if (parseWhole(*value, out)) return out;
  reportBadValue(key, "an integer");
  return def;
}

double Settings::number(std::string_view key, double def) const {
  const std::string* value = find(key);
  double out = 0;
  if (!value) return def;
  if (parseWhole(*value, out)) return out;
  reportBadValue(key, "a number");
  return def;
}

bool Settings::boolean(std::string_view key, bool def) const {
  const std::string* value = find(key);
  if (!value) return def;
  std::string v = lowered(*value);
  if (v == "true" || v == "1" || v == "yes" || v == "on") return true;
  if (v == "false" || v == "0" || v == "no" || v == "off") return false;
  reportBadValue(key, "a boolean");
  return def;
}

Settings& settings() {
  static Settings instance;
  return instance;
}

}  // namespace eng
