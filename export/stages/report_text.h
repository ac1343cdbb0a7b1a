// CReportText: the report of a record (the device's printout as it came
// in), read line by line from a position.
//
// The record stores the report as UTF-16 text, so a position counts two
// bytes per character; lines are read at their position in pieces of at
// most 4096 characters and only then turned into the code page of the
// printout, so that a character outside ASCII never moves a position.
#pragma once

#include <optional>
#include <string>

#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/atl/cstring.h"

namespace kelo::layout {

class CReportText {
 public:
  static constexpr ULONG kPieceCharacters = 4096;

  // Over the stored stream (read in place, never written).
  explicit CReportText(const kelo::corelib::CKeloStream& stream) : stream_(stream) {}
  // Over a text of its own (a report printed with its lines reversed).
  explicit CReportText(std::u16string text) : text_(std::move(text)) {}

  // The line at the byte position: up to its line feed, at most one piece
  // long; `next` is the position after it (and after its line feed). False
  // at the end of the text (also where a zero character ends it, or the
  // stream cannot be read).
  bool ReadLine(ULONG position, CString& line, ULONG& next) const;

  // The whole text with its lines in reverse order, each ending in a line
  // feed (a last line without one counts as a line of its own).
  std::u16string Reversed() const;

 private:
  // At most one piece from the position; empty at the end.
  std::u16string ReadPiece(ULONG position) const;

  kelo::corelib::CKeloStream stream_;
  std::optional<std::u16string> text_;
};

}  // namespace kelo::layout
