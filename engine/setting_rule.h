#pragma once
// What a setting may hold: its kind and, for numbers, its range; for choices, the words allowed.
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class SettingKind { Text, Integer, Number, Boolean, Choice };

struct SettingRule {
  static constexpr double kNoLimit = std::numeric_limits<double>::infinity();

  std::string key;
  SettingKind kind = SettingKind::Text;
  double min = -kNoLimit;
  double max = kNoLimit;
  bool aboveMin = false;             // min itself is not allowed (a time that must be longer than 0)
  std::vector<std::string> choices;  // Choice: the words allowed, as written

  bool accepts(std::string_view value) const;
  // The form a value must have, for messages: "a whole number from 100 to 10000".
  std::string expected() const;
};

// Kinds by name, for tables of settings.
SettingRule textSetting(std::string key);
SettingRule booleanSetting(std::string key);
SettingRule integerSetting(std::string key, double min, double max);
SettingRule numberSetting(std::string key, double min, double max, bool aboveMin = false);
SettingRule choiceSetting(std::string key, std::vector<std::string> choices);

// Reading a setting's text as a value of a kind; numbers must be finite.
bool parseSettingInteger(std::string_view text, int& out);
bool parseSettingNumber(std::string_view text, double& out);
bool parseSettingBoolean(std::string_view text, bool& out);

}  // namespace eng
