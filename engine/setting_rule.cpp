/*
 * Checks setting values given as text against a rule, and puts into words what the rule expects.
 * accepts() parses the value by the rule's kind, with the same parsers that other code can call,
 * and then tests the range or the list of choices. expected() describes the same limits, so a
 * change to one has to be matched in the other.
 */
#include "engine/setting_rule.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <fmt/ranges.h>

namespace eng {
namespace {

// The number must fill the whole text: "12" passes, while "12px", " 12", "+12" and values too
// large for T fail. A failed call may still have written to out ("12px" leaves 12 there), so use
// it only after true.
template <typename T>
bool parseWhole(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && stop == end && !text.empty();
}

std::string lowered(std::string_view s) {
  std::string out(s);
  // The character is taken as unsigned because std::tolower is undefined for negative values,
  // which bytes outside ASCII can be.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

bool inRange(const SettingRule& rule, double v) {
  // Only the lower bound can be exclusive: with min 0 and aboveMin set, 0 is refused and 0.5
  // passes. The maximum itself is accepted.
  return (rule.aboveMin ? v > rule.min : v >= rule.min) && v <= rule.max;
}

// "from 0 to 1", "above 0", "of 0 or more", "above 0 up to 600".
std::string rangeText(const SettingRule& s) {
  // Each phrase begins with a space because expected() appends it directly to "a number" or "a
  // whole number"; without limits nothing is added.
  bool low = s.min != -SettingRule::kNoLimit, high = s.max != SettingRule::kNoLimit;
  if (low && high) return s.aboveMin ? fmt::format(" above {} up to {}", s.min, s.max)
                                     : fmt::format(" from {} to {}", s.min, s.max);
  if (low) return s.aboveMin ? fmt::format(" above {}", s.min) : fmt::format(" of {} or more", s.min);
  if (high) return fmt::format(" of {} or less", s.max);
  return "";
}

}  // namespace

bool parseSettingInteger(std::string_view text, int& out) { return parseWhole(text, out); }

bool parseSettingNumber(std::string_view text, double& out) {
  return parseWhole(text, out) && std::isfinite(out);  // "nan" and "inf" read as numbers, but are none
}

bool parseSettingBoolean(std::string_view text, bool& out) {
  // Case is ignored, so "Yes" and "ON" count. Any other word returns false and leaves out as it
  // was.
  std::string v = lowered(text);
  if (v == "true" || v == "1" || v == "yes" || v == "on") out = true;
  else if (v == "false" || v == "0" || v == "no" || v == "off") out = false;
  else return false;
  return true;
}

bool SettingRule::accepts(std::string_view value) const {
  switch (kind) {
    case SettingKind::Text: return true;
    case SettingKind::Boolean: {
      bool b = false;
      return parseSettingBoolean(value, b);
    }
    case SettingKind::Integer: {
      int i = 0;
      return parseSettingInteger(value, i) && inRange(*this, i);
    }
    case SettingKind::Number: {
      double d = 0;
      return parseSettingNumber(value, d) && inRange(*this, d);
    }
    // Unlike booleans, choices must match exactly, case included.
    case SettingKind::Choice: return std::find(choices.begin(), choices.end(), value) != choices.end();
  }
  // Reached only by a kind without a case above, which then accepts nothing.
  return false;
}

std::string SettingRule::expected() const {
  switch (kind) {
    case SettingKind::Text: return "any text";
    case SettingKind::Boolean: return "true or false";
    case SettingKind::Integer: return "a whole number" + rangeText(*this);
    case SettingKind::Number: return "a number" + rangeText(*this);
    case SettingKind::Choice: return fmt::format("one of {}", fmt::join(choices, ", "));
  }
  return "";
}

SettingRule textSetting(std::string key) { return {std::move(key)}; }

SettingRule booleanSetting(std::string key) { return {std::move(key), SettingKind::Boolean}; }

SettingRule integerSetting(std::string key, double min, double max) {
  return {std::move(key), SettingKind::Integer, min, max};
}

SettingRule numberSetting(std::string key, double min, double max, bool aboveMin) {
  return {std::move(key), SettingKind::Number, min, max, aboveMin};
}

SettingRule choiceSetting(std::string key, std::vector<std::string> choices) {
  SettingRule rule{std::move(key), SettingKind::Choice};
  rule.choices = std::move(choices);
  return rule;
}

}  // namespace eng
