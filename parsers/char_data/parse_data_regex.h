// CParseDataRegEx: character text whose units (lines) are matched against
// an ordered table of regular expressions. The first row with a match
// wins; each non-empty group of the winning match goes to the vendor's
// OnMatch (highest group first, the whole match last), whose emit
// operations queue one-value tokens. NextToken hands them out oldest first.
//
// A vendor class adds its rows in its constructor and never changes the
// table afterwards. Called only on the thread that delivers data.
#pragma once

#include <deque>
#include <span>
#include <string>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "parsers/char_data/parse_data_char_ext.h"
#include "parsers/framework/ansi_regex_traits.h"

namespace kelo::parsers {

class CParseDataRegEx : public CParseDataCharExt {
 public:
  // Parse flags of EmitText.
  static constexpr ULONG kTrimLeft = 0x20000;
  static constexpr ULONG kTrimRight = 0x40000;
  static constexpr ULONG kTrimBoth = kTrimLeft | kTrimRight;
  // The value is left out (nothing queued) when its trimmed text is empty.
  static constexpr ULONG kRefuseEmpty = 0x80000;

  CParseDataRegEx(ULONG options, BYTE mode, LONG max_unit, LONG allowance)
      : CParseDataCharExt(options, mode, max_unit, allowance) {}

  // One row of a vendor's expression table.
  struct ExpressionRow {
    const char* pattern;
    int token_id;
    unsigned syntax_flags = 0;
  };

  // Compiles the pattern (Perl syntax for flags 0) and appends its row;
  // false, and no row, for a null pattern or one that does not compile.
  bool AddExpression(const char* pattern, int token_id, unsigned syntax_flags = 0);
  // Adds the rows in order; the number of rows that did not compile.
  std::size_t AddExpressions(std::span<const ExpressionRow> rows);
  std::size_t GetExpressionCount() const { return rows_.size(); }

  // The oldest queued token. When the queue is empty, complete units are
  // matched until one queues a token or none is left, so that lines behind
  // a line without tokens do not wait for the next delivery.
  kelo::parsers::CTokenPtr NextToken(kelo::corelib::CManagedObject* context) override;

  std::size_t GetQueuedCount() const { return queue_.size(); }

  // Sets the kind's value in the token from text, trimmed and read as
  // EmitText does; false, and nothing set, for a text refused as empty.
  static bool SetText(kelo::parsers::CTokenGeneric& token, int kind, const char* text, VARTYPE type, ULONG parse_flags, LCID locale);

 protected:
  // One capture of the winning match: its text, the row's token id, the
  // group number (0: the whole match).
  virtual void OnMatch(const char* text, int token_id, int group) = 0;
  kelo::parsers::CTokenPtr CreateToken(const char* text, unsigned length) override;

  // Each queues a token with one value under the kind; false when none
  // (also for a text refused as empty).
  bool EmitText(int kind, const char* text, VARTYPE type, ULONG parse_flags, LCID locale);
  bool EmitULong(int kind, ULONG value);
  bool EmitULong(int kind, LONG value) { return EmitULong(kind, static_cast<ULONG>(value)); }
  bool EmitBool(int kind, bool flag);
  bool EmitDouble(int kind, double value);
  // Kind 22: [section class as text, property id, value].
  bool EmitProperty(const char16_t* section, ULONG property, const VARIANT& value);
  // Kind 23: [counter name, value].
  bool EmitCounter(const char* name, const VARIANT& value);
  // Queues a token the handler assembled itself (several values, samples);
  // false, and nothing queued, for none or a full queue.
  bool QueueToken(kelo::parsers::CTokenGeneric* token);

 private:
  struct Row {
    kelo::parsers::AnsiRegex expression;
    int token_id;
  };
  bool Emit(int kind, const VARIANT& value);
  // Matches one unit; the characters it settles are removed from the text.
  void MatchUnit(const char* text, unsigned length);

  std::vector<Row> rows_;
  std::deque<kelo::parsers::CTokenPtr> queue_;
};

}  // namespace kelo::parsers
