#pragma once
// The game's settings: a flat map of strings from assets/settings.json, a user file and --set overrides.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/setting_rule.h"

namespace eng {

class Settings {
 public:
  // The settings the program knows, with the kind and range of each. Declared keys are checked as they
  // come in; so are the keys a loaded file brings (they are known too, as text when not declared).
  void declare(std::vector<SettingRule> rules);

  // Merges a JSON object whose values are strings, numbers or booleans. A missing, unreadable or broken
  // file logs one line and changes nothing; only a regular file is read. A value a declared setting
  // cannot hold logs one line and is left out, so its reader takes the default.
  bool loadFile(const std::string& path);
  // <assets root>/settings.json.
  bool loadDefaults();
  // "key=value", as given to --set: refused, with one logged line naming the key and the form expected,
  // when the form is wrong, the key is unknown (once any setting is declared) or the value does not fit.
  bool applyOverride(std::string_view assignment);
  void set(std::string key, std::string value);

  bool has(std::string_view key) const;
  std::string string(std::string_view key, std::string_view def = {}) const;
  // A value that is not of the asked kind reads as the default (logged once per key); numbers are finite.
  int integer(std::string_view key, int def = 0) const;
  double number(std::string_view key, double def = 0) const;
  bool boolean(std::string_view key, bool def = false) const;

  const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

 private:
  const std::string* find(std::string_view key) const;
  const SettingRule* rule(std::string_view key) const;
  bool known(std::string_view key) const;
  void reportBadValue(std::string_view key, std::string_view kind) const;
  template <typename T, typename Parse>
  T parsed(std::string_view key, T def, Parse parse, std::string_view kind) const;

  std::map<std::string, std::string, std::less<>> values_;
  std::map<std::string, SettingRule, std::less<>> rules_;
  std::set<std::string, std::less<>> fileKeys_;  // keys some loaded file brought
  mutable std::set<std::string, std::less<>> reported_;
};

Settings& settings();

}  // namespace eng
