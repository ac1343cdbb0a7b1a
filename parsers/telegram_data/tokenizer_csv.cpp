/*
 * Splits a line into the cells kept by the base class, either by scanning for separators or by
 * cutting between column positions. Both ways empty the cells first, so a failed call leaves
 * nothing of the previous line.
 */
#include "parsers/telegram_data/tokenizer_csv.h"

#include <algorithm>
#include <optional>

namespace kelo::parsers {

namespace {

bool IsIn(const std::string& set, char c) { return set.find(c) != std::string::npos; }

}  // namespace

bool CTokenizerCsvSeparator::SetSeparators(const char* separators, const char* quotes, const char* escapes) {
  separators_ = separators != nullptr ? separators : "";
  quotes_ = quotes != nullptr ? quotes : "";
  escapes_ = escapes != nullptr ? escapes : "";
  return true;
}

bool CTokenizerCsvSeparator::Tokenize(const char* text, unsigned length) {
  std::vector<std::string>& cells = Cells();
  cells.clear();
  if (text == nullptr || length == 0) return false;
  std::string field;
  bool quoted = false;
  for (unsigned i = 0; i < length; ++i) {
    const char c = text[i];
    if (IsIn(escapes_, c)) {
      // The field being built is dropped, but finished cells stay: "a,b\x" gives the one cell "a"
      // and true, while "b\x" gives none and false.
      if (i + 1 == length) return !cells.empty();
      const char next = text[++i];
      if (next == 'n') {
        field += '\n';
      } else if (IsIn(escapes_, next) || IsIn(quotes_, next) || IsIn(separators_, next)) {
        field += next;
      } else {
        return !cells.empty();
      }
    } else if (!quoted && IsIn(separators_, c)) {
      cells.push_back(std::move(field));
      field.clear();
    } else if (IsIn(quotes_, c)) {
      quoted = !quoted;
    } else {
      field += c;
    }
  }
  cells.push_back(std::move(field));
  return true;
}

bool CTokenizerCsvPosition::AddPosition(unsigned position) {
  positions_.push_back(position);
  return true;
}

bool CTokenizerCsvPosition::Tokenize(const char* text, unsigned length) {
  std::vector<std::string>& cells = Cells();
  cells.clear();
  if (text == nullptr) return false;
  std::optional<unsigned> previous;
  for (unsigned position : positions_) {
    // The first test keeps the start inside the text and the subtraction from wrapping. Positions
    // 0, 5, 10 on 8 bytes give cells of 5 and 3 bytes.
    if (previous && *previous < length && position > *previous) {
      cells.emplace_back(text + *previous, std::min(position, length) - *previous);
    }
    // Moves on even when no cell resulted: positions 5, 3, 8 give one cell, from 3 up to 8.
    previous = position;
  }
  return !cells.empty();
}

}  // namespace kelo::parsers
