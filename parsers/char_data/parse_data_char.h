// CParseDataChar: parse data that normalises every byte the moment it
// arrives and keeps only the normalised text, NUL-terminated. A subclass
// decides per byte (PutChar, AcceptChar) and cuts its units in NextToken.
//
// CParseDataCharWhitespaceRepetition folds blanks, tabs, carriage returns
// and line feeds by a set of options; the line-based parsers build on it.
//
// Called only on the thread that delivers data to the parser; no locking.
#pragma once

#include <string>

#include "platform/base/wintypes.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/parser_limits.h"

namespace kelo::parsers {

class CParseDataChar : public kelo::parsers::CParseData {
 public:
  CParseDataChar() = default;

  // Every byte passes PutChar once. The text keeps at most
  // kMaxBufferedBytes characters: beyond that the oldest give way (reported
  // once), so that input without a unit end cannot grow without bound.
  bool Append(const BYTE* bytes, unsigned count) override;
  // A count of at least the length empties the text.
  bool Consume(unsigned count) override;
  bool Clear() override;
  const BYTE* GetData() const override { return reinterpret_cast<const BYTE*>(text_.c_str()); }
  unsigned GetLength() const override { return static_cast<unsigned>(text_.size()); }
  void SetLog(kelo::parsers::CParserLog* log) override { log_ = log; }

  const char* GetText() const { return text_.c_str(); }

 protected:
  // Handles the byte at `in`: advances `in` by one and writes zero or one
  // character at `out` (advancing it).
  virtual bool PutChar(const BYTE*& in, char*& out);
  virtual void OnAppended() {}
  // Whether an ordinary byte is kept.
  virtual bool AcceptChar(BYTE byte) = 0;

  // The parser's log, once the parser has set it; may be null.
  kelo::parsers::CParserLog* Log() const { return log_; }

  // Inserts a character into the text (the unit cutters' inserted line end).
  void InsertAt(std::size_t position, char c) { text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(position), c); }

 private:
  void KeepBound();

  std::string text_;
  kelo::parsers::CParserLog* log_ = nullptr;
};

class CParseDataCharWhitespaceRepetition : public CParseDataChar {
 public:
  // Folding options.
  static constexpr ULONG kKeepBlankRuns = 1;
  static constexpr ULONG kKeepEmptyLines = 2;
  static constexpr ULONG kKeepCarriageReturns = 4;
  static constexpr ULONG kDropCarriageReturns = 8;

  // Folding states; subclasses add their own from kFirstOwnState on.
  static constexpr LONG kAfterKept = 0;
  static constexpr LONG kAfterCarriageReturn = 1;
  static constexpr LONG kAfterLineFeed = 2;
  static constexpr LONG kAfterBlank = 3;
  static constexpr LONG kFirstOwnState = 4;

  explicit CParseDataCharWhitespaceRepetition(ULONG options = 0) : options_(options) {}

  ULONG GetOptions() const { return options_; }

 protected:
  // The folding step.
  bool PutChar(const BYTE*& in, char*& out) override;

  LONG state_ = kAfterKept;
  ULONG options_;
};

}  // namespace kelo::parsers
