#pragma once
// Reading the cross-promotion documents (the server's answers, the cache, the built-in list): what is
// accepted, and how each field of an entry is read. Nothing here trusts the text it is given.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace applist {

// Entries past this many are not used: a huge list must not start thousands of downloads or rows.
inline constexpr size_t kMaxEntries = 100;
// Longer names and descriptions are cut: they are one line on screen.
inline constexpr size_t kMaxTextBytes = 120;

// A list document is a JSON object whose "data" is an array of objects. Anything else gives nullopt and
// `why` says what is wrong with it.
std::optional<nlohmann::json> parseList(std::string_view text, std::string& why);

// The version of a version document: nullopt when the text is not a JSON object; otherwise version.ver, a
// number or a string holding one, as a finite single-precision number, and 0 when it is anything else.
std::optional<float> parseVersion(std::string_view text);

// The entries used of a list accepted by parseList (at most kMaxEntries).
size_t usedEntries(const nlohmann::json& list);

// A text field of an entry; empty when missing or not text, cut to kMaxTextBytes on a character boundary.
std::string text(const nlohmann::json& entry, const char* key);
// A package id as it stands (no cut: a shortened id would name another app); empty when not text.
std::string package(const nlohmann::json& entry);
// ads_power and ads_native: a number or a string holding one, its fraction dropped; anything else is 0.
long long whole(const nlohmann::json& entry, const char* key);

// A number, or a string that holds exactly one; nullopt for anything else.
std::optional<double> number(const nlohmann::json& value);

}  // namespace applist
