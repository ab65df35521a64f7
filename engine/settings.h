#pragma once
// The game's settings: a flat map of strings from assets/settings.json, a user file and --set overrides.
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace eng {

class Settings {
 public:
  // Merges a JSON object whose values are strings, numbers or booleans. A missing or broken file logs one
  // line and changes nothing.
  bool loadFile(const std::string& path);
  // <assets root>/settings.json.
  bool loadDefaults();
  // "key=value", as given to --set.
  bool applyOverride(std::string_view assignment);
  void set(std::string key, std::string value);

  bool has(std::string_view key) const;
  std::string string(std::string_view key, std::string_view def = {}) const;
  // A value that is not of the asked kind reads as the default (logged once per key).
  int integer(std::string_view key, int def = 0) const;
  double number(std::string_view key, double def = 0) const;
  bool boolean(std::string_view key, bool def = false) const;

  const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

 private:
  const std::string* find(std::string_view key) const;
  void reportBadValue(std::string_view key, std::string_view kind) const;

  std::map<std::string, std::string, std::less<>> values_;
  mutable std::set<std::string, std::less<>> reported_;
};

Settings& settings();

}  // namespace eng
