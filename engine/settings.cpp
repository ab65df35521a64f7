/*
 * Settings are kept as text in one map and turned into int, double or bool only when read.
 * loadFile, applyOverride and set all store into that map, and a later call replaces what an
 * earlier one stored, so the order of the calls decides which value wins. The rules given to
 * declare are checked by loadFile and applyOverride, not by set, and stored values are not checked
 * again, so declare has to run before them. The typed readers share parsed, which falls back to
 * the caller's default.
 */
#include "engine/settings.h"

#include <fmt/format.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/text_assets.h"

namespace eng {
namespace {
using Json = nlohmann::json;

// Numbers and booleans are kept in their JSON spelling: "480", "0.5", "true".
bool asText(const Json& value, std::string& out) {
  // dump() would keep the quotes and escapes of a string, so strings are read with get. Null,
  // arrays and objects leave out untouched.
  if (value.is_string()) out = value.get<std::string>();
  else if (value.is_number() || value.is_boolean()) out = value.dump();
  else return false;
  return true;
}

}  // namespace

void Settings::declare(std::vector<SettingRule> rules) {
  for (SettingRule& rule : rules) {
    // The key is copied, not moved out of the rule, so that the stored rule still has its own key.
    std::string key = rule.key;
    rules_.insert_or_assign(std::move(key), std::move(rule));
  }
}

const SettingRule* Settings::rule(std::string_view key) const {
  auto it = rules_.find(key);
  return it == rules_.end() ? nullptr : &it->second;
}

bool Settings::known(std::string_view key) const {
  // With no rules declared, every key passes. With a rule for "width" and a loaded file holding
  // "title", those two pass and "titel" does not.
  return rules_.empty() || rule(key) || fileKeys_.find(key) != fileKeys_.end();
}

bool Settings::loadFile(const std::string& path) {
  // A directory would throw from the reader and a FIFO would block start-up: only regular files are read.
  std::error_code ec;
  std::ifstream in;
  // The error_code overload reports failure as false instead of throwing, so a missing file leaves
  // the stream closed and ends in the branch below.
  if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
  if (!in.is_open()) {
    Log::error(fmt::format("Settings file {} could not be read", path));
    return false;
  }
  Json root;
  std::string error;
  // Parsing finishes before the first value is stored, which is why a broken file changes nothing.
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
    // Recorded before the value is checked: a key whose value is refused here can still be given
    // by an override.
    fileKeys_.insert(key);
    std::string text;
    const SettingRule* declared = rule(key);
    if (!asText(value, text))
      Log::warning(fmt::format("Settings file {}: \"{}\" must be a string, number or boolean", path, key));
    else if (declared && !declared->accepts(text))
      Log::warning(fmt::format("Settings file {}: \"{}\" must be {}; using the default", path, key,
                               declared->expected()));
    else
      set(key, std::move(text));
  }
  return true;
}

bool Settings::loadDefaults() { return loadFile(assetsRoot() + "/settings.json"); }

bool Settings::applyOverride(std::string_view assignment) {
  size_t equals = assignment.find('=');
  // "=5" and "debug" are refused; "name=" gives an empty value, and "a=b=c" gives key "a" with
  // value "b=c".
  if (equals == 0 || equals == std::string_view::npos) {
    Log::error(fmt::format("Setting override \"{}\" is not of the form key=value", assignment));
    return false;
  }
  std::string_view key = assignment.substr(0, equals), value = assignment.substr(equals + 1);
  if (!known(key)) {
    Log::error(fmt::format("--set {}: there is no such setting (the settings are the keys of {}/settings.json)",
                           key, assetsRoot()));
    return false;
  }
  if (const SettingRule* declared = rule(key); declared && !declared->accepts(value)) {
    Log::error(fmt::format("--set {}: the value must be {}", key, declared->expected()));
    return false;
  }
  set(std::string(key), std::string(value));
  return true;
}

void Settings::set(std::string key, std::string value) {
  // A new value may be reported again if it is bad too. This comes first because the next line
  // moves the key away.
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
  // insert reports true only for a key not yet in the set, which limits the warning to one per key
  // until set() clears it.
  if (reported_.insert(std::string(key)).second)
    Log::warning(fmt::format("Setting \"{}\" is not {}; using the default", key, kind));
}

// A value read in the asked kind, or the default when it is missing or not of that kind (logged once per key).
template <typename T, typename Parse>
T Settings::parsed(std::string_view key, T def, Parse parse, std::string_view kind) const {
  const std::string* value = find(key);
  if (!value) return def;
  // Parsing writes to a separate variable, so def comes back intact whatever a failed parse leaves
  // behind.
  T out{};
  if (parse(*value, out)) return out;
  reportBadValue(key, kind);
  return def;
}

int Settings::integer(std::string_view key, int def) const {
  return parsed(key, def, parseSettingInteger, "an integer");
}

double Settings::number(std::string_view key, double def) const {
  return parsed(key, def, parseSettingNumber, "a finite number");
}

bool Settings::boolean(std::string_view key, bool def) const {
  return parsed(key, def, parseSettingBoolean, "a boolean");
}

Settings& settings() {
  // Built on the first call; the language makes that construction thread-safe, but later access
  // has no lock.
  static Settings instance;
  return instance;
}

}  // namespace eng
