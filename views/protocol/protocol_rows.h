// What the protocol list shows of the audit trail: the six texts of each
// entry (date and time, type, action, description, user, comments), read
// from the trail only when a row is drawn and kept for the 100 most
// recently drawn rows, and each cell's text as the list shows it.
#pragma once

#include <array>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>

namespace kelo::views::protocol {

inline constexpr int kColumnCount = 6;
using EntryTexts = std::array<std::string, kColumnCount>;

// The text of column `column` as a cell shows it: comments (column 5) on
// one line (carriage returns dropped, line feeds as ", ", tabs as one
// space), and any text of more than 80 characters cut there with "...".
std::string CellText(int column, std::string text);

// CProtocolCache: the texts of at most kCapacity rows, most recently used
// first.
class CProtocolCache {
 public:
  static constexpr std::size_t kCapacity = 100;

  // At the front; a row already held moves to the front and keeps its texts.
  void Insert(unsigned row, EntryTexts texts);
  // The text, moving its row to the front; false for a row not held or a
  // column beyond the texts.
  bool GetText(unsigned row, int column, std::string& text);
  void Clear();
  std::size_t Size() const { return index_.size(); }

 private:
  struct Record {
    unsigned row;
    EntryTexts texts;
  };
  std::list<Record> records_;
  std::map<unsigned, std::list<Record>::iterator> index_;
};

// The rows of the list over an entry reader: a row's texts are read once
// while it stays in the cache.
class CProtocolRows {
 public:
  // The texts of entry `row`, or none when it is missing.
  using Reader = std::function<std::optional<EntryTexts>(unsigned row)>;

  explicit CProtocolRows(Reader reader) : reader_(std::move(reader)) {}

  // Empty for a row without entry.
  std::string Text(unsigned row, int column);
  // The texts are read again when next asked for.
  void Forget() { cache_.Clear(); }
  unsigned GetReadCount() const { return reads_; }

 private:
  Reader reader_;
  CProtocolCache cache_;
  unsigned reads_ = 0;
};

}  // namespace kelo::views::protocol
