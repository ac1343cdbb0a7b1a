// Tokenizers that split one line of device output into cells: by separator
// characters (with quotes and escapes) or by fixed column positions. They
// keep only the cells of the last line they split and know nothing of
// records; they report no errors: a null text gives no cells, a bad escape
// ends the line's cells where it occurred, a short line gives fewer cells.
#pragma once

#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"

namespace kelo::parsers {

class CTokenizerExt : public kelo::corelib::CManagedObject {
 public:
  // Splits `length` bytes of `text` into the cells, which it first
  // empties; true when at least one cell results.
  virtual bool Tokenize(const char* text, unsigned length) = 0;
};

class CTokenizerCsv : public CTokenizerExt {
 public:
  int GetCount() const { return static_cast<int>(cells_.size()); }
  // A copy of the cell; empty when there is no such cell, so that a
  // missing column reads as empty.
  std::string GetCell(unsigned index) const { return index < cells_.size() ? cells_[index] : std::string(); }

 protected:
  std::vector<std::string>& Cells() { return cells_; }

 private:
  std::vector<std::string> cells_;
};

// Fields end at any separator character; quote characters switch quoting
// on and off and are not kept (separators inside quotes stay in the
// field); an escape character followed by 'n' gives a line feed, followed
// by a quote, separator or escape character gives that character, and
// before anything else (or at the end) ends the line's cells there. A
// separator at the end gives one more, empty, field; an empty line none.
class CTokenizerCsvSeparator : public CTokenizerCsv {
 public:
  // Escape '\', separator ',' and quote '"'.
  CTokenizerCsvSeparator() : separators_(","), quotes_("\""), escapes_("\\") {}

  // Every character of each set counts; a null set is empty.
  bool SetSeparators(const char* separators, const char* quotes, const char* escapes);
  bool Tokenize(const char* text, unsigned length) override;

 private:
  std::string separators_, quotes_, escapes_;
};

// n positions describe at most n - 1 cells: each cell runs from one
// position to the next, cut at the line's end. Bytes before the first
// position and after the last are ignored; a position that does not exceed
// the one before, or one at or beyond the line's end, starts no cell.
// Cells keep their blanks and any NUL bytes.
class CTokenizerCsvPosition : public CTokenizerCsv {
 public:
  // Used in the order added.
  bool AddPosition(unsigned position);
  bool Tokenize(const char* text, unsigned length) override;

 private:
  std::vector<unsigned> positions_;
};

}  // namespace kelo::parsers
