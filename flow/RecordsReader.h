#pragma once
// Reads the records of the saved text one at a time, containing damage. A record is its four pieces with their
// types (True or False, then three whole numbers); a record whose pieces do not have them reads as defaults,
// and reading finds its place again at the next record that does, so one piece inserted, dropped or spoilt
// changes at most the record it touches instead of shifting every later one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/Player.h"

class RecordsReader {
 public:
  // The text must outlive the reader.
  explicit RecordsReader(std::string_view text);

  // The stored Locked, Stars, HightScore and Background of the next level: defaults (locked, no stars, no
  // best, background 2) past the end of the text and where it is damaged. Level and Name are left alone.
  Player next();

  // Nothing of the text is left to read: further records are defaults.
  bool atEnd() const;
  bool damaged() const { return places_ > 0; }
  // Whether any record so far was read from the text, with its types.
  bool anyRecordRead() const { return recordsRead_ > 0; }
  // One line for the whole text, naming the first damaged place; empty when there was none.
  std::string damageReport() const;

 private:
  Player defaults() const;
  Player readRecordAt(size_t at);
  Player readTail();
  size_t pieceCount() const { return starts_.size() - 1; }
  bool complete(size_t at) const { return at + 4 < pieceCount(); }
  bool typedAt(size_t at) const;
  bool wellFormedAt(size_t at) const;
  bool boundaryAt(size_t at) const;
  bool intactAt(size_t at) const;
  size_t nextStart(size_t from) const;
  void note(std::string_view what);
  std::string_view piece(size_t at) const;

  std::string_view text_;
  std::vector<uint32_t> starts_;  // where each piece between commas begins, and one past the end
  size_t cursor_ = 0;
  int level_ = 0;             // of the record being read
  int defaultsOwed_ = 0;      // records of a damaged stretch still to give as defaults
  int places_ = 0;
  int recordsRead_ = 0;
  mutable bool searched_ = false;  // the last nextStart() answer, which holds for starts up to it
  mutable size_t searchedFrom_ = 0;
  mutable size_t found_ = 0;
  int firstLevel_ = 0;
  std::string firstDamage_;
};
