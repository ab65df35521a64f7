/*
 * Turns a level's text into the grid of cell codes. The text comes from a table in memory if the
 * name is registered there, otherwise from the level's file under Maps. Parsing is a separate step
 * that cuts the text into pieces and checks each one; it yields either a complete map or a message
 * naming the first problem, never a half-filled map.
 */
#include "board/LevelFile.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/format.h"
#include "engine/text_assets.h"

namespace {

std::map<std::string, std::string>& memoryLevels() {
  static std::map<std::string, std::string> levels;
  return levels;
}

// Every separator ends a piece, so a tab right before a newline leaves an empty piece, which the
// parser refuses. A carriage return is only a blank, so both line ending styles cut the same way.
bool isSeparator(char c) { return c == '\t' || c == '\n' || c == ','; }
bool isBlank(char c) { return c == ' ' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The whole piece must be a number: "12a" and values too large for int are refused.
std::optional<int> parseInteger(std::string_view piece) {
  piece = trim(piece);
  // from_chars takes no plus sign, so one is removed: "+5" gives 5. "+-5" keeps its plus and
  // therefore fails.
  if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') piece.remove_prefix(1);
  if (piece.empty()) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (ec != std::errc{} || end != piece.data() + piece.size()) return std::nullopt;
  return value;
}

bool isKnownCode(int code) {
  if (code <= 9) return true;  // 0 or less: a hole
  if (code == 10 || code >= 100) return false;
  int effect = cellEffectOfCode(code);
  return effect == 0 || effect == 4 || effect == 5;
}

// At most `count` pieces, cut at every separator; a run of two separators gives an empty piece.
std::vector<std::string_view> cutPieces(std::string_view text, size_t count) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t i = 0; i <= text.size() && pieces.size() < count; ++i) {
    // The end of the text closes the last piece, so no final separator is needed. The pieces are
    // views and stay valid only as long as the text does.
    if (i == text.size() || isSeparator(text[i])) {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return pieces;
}

}  // namespace

void registerLevelText(const std::string& mapName, std::string text) { memoryLevels()[mapName] = std::move(text); }

void clearLevelTexts() { memoryLevels().clear(); }

std::optional<std::string> loadLevelText(const std::string& mapName) {
  if (auto it = memoryLevels().find(mapName); it != memoryLevels().end()) return it->second;
  // A missing file is the caller's single log line, not also the loader's.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(eng::format("{}/Maps/{}.txt", eng::assetsRoot(), mapName), ec))
    return std::nullopt;
  return eng::loadTextAsset("Maps/" + mapName);
}

LevelParse parseLevelText(std::string_view text) {
  constexpr size_t kCodes = size_t(kBoardColumns) * kBoardRows;
  std::vector<std::string_view> pieces = cutPieces(text, kCodes);
  // Too few pieces is an error, while text after the last needed code is ignored.
  if (pieces.size() < kCodes)
    return {std::nullopt, eng::format("only {} pieces, 63 codes needed", pieces.size())};
  Grid<int> map{};
  size_t k = 0;
  // The text starts with the top row, but row 0 is the bottom one, so y counts down: the first
  // piece lands in column 0 of the highest row.
  for (int y = kBoardRows - 1; y >= 0; --y) {
    for (int x = 0; x < kBoardColumns; ++x, ++k) {
      std::string_view piece = pieces[k];
      // Pieces are counted from 1 in messages, rows and columns from 0 as in the grid.
      std::string where = eng::format("piece {} (row {}, column {})", k + 1, y, x);
      std::optional<int> code = parseInteger(piece);
      if (!code) {
        std::string_view shown = trim(piece);
        return {std::nullopt, shown.empty() ? where + " is empty"
                                            : eng::format("{} \"{}\" is not an integer", where, shown)};
      }
      if (!isKnownCode(*code)) return {std::nullopt, eng::format("{} holds the unknown code {}", where, *code)};
      map[x][y] = *code;
    }
  }
  return {map, {}};
}
