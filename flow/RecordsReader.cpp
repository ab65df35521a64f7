#include "flow/RecordsReader.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/format.h"

namespace {

constexpr int kDefaultBackground = 2;
constexpr size_t kQuotedMax = 40;  // of a damaged stretch, in the log

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

std::optional<bool> parseBool(std::string_view s) {
  if (s == "True") return true;  // as the game writes them
  if (s == "False") return false;
  if (equalsIgnoringCase(s, "true")) return true;
  if (equalsIgnoringCase(s, "false")) return false;
  return std::nullopt;
}

// Decimal digits with an optional minus: the form of a stored number, whatever its value.
bool isWholeNumber(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value of a whole number; none beyond int.
std::optional<int> parseDecimal(std::string_view s) {
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

// Four bytes a piece: a list's 10001 offsets stay a small block.
RecordsReader::RecordsReader(std::string_view text) : text_(text) {
  starts_.reserve(size_t(std::count(text.begin(), text.end(), ',')) + 2);
  starts_.push_back(0);
  for (size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', comma + 1))
    starts_.push_back(uint32_t(comma + 1));
  starts_.push_back(uint32_t(text.size() + 1));
}

std::string_view RecordsReader::piece(size_t at) const {
  if (at >= pieceCount()) return {};
  return text_.substr(starts_[at], starts_[at + 1] - starts_[at] - 1);
}

Player RecordsReader::defaults() const {
  Player p;
  p.Locked = true;
  p.Background = kDefaultBackground;
  return p;
}

Player RecordsReader::next() {
  ++level_;
  if (defaultsOwed_ > 0) {
    --defaultsOwed_;
    return defaults();
  }
  while (complete(cursor_)) {
    if (intactAt(cursor_)) return readRecordAt(cursor_);
    size_t resume = nextStart(cursor_ + 1);
    size_t stretch = resume - cursor_;
    std::string quoted(text_.substr(starts_[cursor_], starts_[resume] - starts_[cursor_]));
    if (quoted.size() > kQuotedMax) quoted = quoted.substr(0, kQuotedMax) + "…";
    note(eng::format("\"{}\"", quoted));
    cursor_ = resume;
    // The whole records the stretch stood for: a piece or two more or fewer is what was inserted or dropped.
    int records = int((stretch + 1) / 4);
    if (records > 0) {
      defaultsOwed_ = records - 1;
      return defaults();
    }
  }
  return readTail();
}

bool RecordsReader::atEnd() const {
  if (defaultsOwed_ > 0) return false;
  return cursor_ >= pieceCount() || (cursor_ + 1 == pieceCount() && piece(cursor_).empty());
}

bool RecordsReader::typedAt(size_t at) const {
  return parseBool(piece(at)) && isWholeNumber(piece(at + 1)) && isWholeNumber(piece(at + 2)) &&
         isWholeNumber(piece(at + 3));
}

// After a record comes the next one's lock, the text's empty last piece, or damage; never another number.
bool RecordsReader::boundaryAt(size_t at) const { return !isWholeNumber(piece(at)); }

bool RecordsReader::wellFormedAt(size_t at) const { return complete(at) && typedAt(at) && boundaryAt(at + 4); }

// A typed record followed by a number either holds an extra number itself, or the damage lies further on: the
// distance to the next well-formed record tells, as whole records (or one piece short of them) mean the
// pieces here are the record's own.
bool RecordsReader::intactAt(size_t at) const {
  if (!typedAt(at)) return false;
  if (boundaryAt(at + 4)) return true;
  size_t distance = nextStart(at + 4) - at;
  return distance % 4 == 0 || distance % 4 == 3;
}

size_t RecordsReader::nextStart(size_t from) const {
  if (searched_ && from >= searchedFrom_ && from <= found_) return found_;
  size_t last = pieceCount() - 1;
  size_t at = from;
  while (at < last && !wellFormedAt(at)) ++at;
  searched_ = true;
  searchedFrom_ = from;
  found_ = std::min(at, last);
  return found_;
}

Player RecordsReader::readRecordAt(size_t at) {
  Player p;
  p.Locked = *parseBool(piece(at));
  std::optional<int> stars = parseDecimal(piece(at + 1));
  std::optional<int> best = parseDecimal(piece(at + 2));
  std::optional<int> background = parseDecimal(piece(at + 3));
  if (!stars || *stars < 0 || *stars > 3) note(eng::format("Stars \"{}\"", piece(at + 1)));
  p.Stars = stars ? std::clamp(*stars, 0, 3) : 0;
  // No score is below zero: a negative best reads as never scored.
  if (!best || *best < 0) note(eng::format("HightScore \"{}\"", piece(at + 2)));
  p.HightScore = best && *best >= 0 ? *best : 0;
  // Backgrounds are numbered from 0; a negative one names no picture.
  if (!background || *background < 0) note(eng::format("Background \"{}\"", piece(at + 3)));
  p.Background = background && *background >= 0 ? *background : kDefaultBackground;
  cursor_ = at + 4;
  ++recordsRead_;
  return p;
}

// What is left after the last complete record: nothing but the text's empty last piece, or a record cut short,
// whose lock piece still counts.
Player RecordsReader::readTail() {
  Player p = defaults();
  if (cursor_ >= pieceCount()) return p;
  std::string_view lock = piece(cursor_);
  if (cursor_ + 1 < pieceCount() || !lock.empty()) {
    if (std::optional<bool> locked = parseBool(lock)) p.Locked = *locked;
    note(eng::format("\"{}\" (cut short)", text_.substr(starts_[cursor_]).substr(0, kQuotedMax)));
  }
  cursor_ = pieceCount();
  return p;
}

void RecordsReader::note(std::string_view what) {
  if (places_++ > 0) return;
  firstLevel_ = level_;
  firstDamage_ = what;
}

std::string RecordsReader::damageReport() const {
  if (places_ == 0) return {};
  return eng::format("The saved level records are damaged in {} place(s), read as defaults there; the first is at "
                     "level {}: {}",
                     places_, firstLevel_, firstDamage_);
}
