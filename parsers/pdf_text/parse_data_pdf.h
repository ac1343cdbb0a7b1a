// CParseDataPdf: a PDF report that arrives as Base64 pieces, and the text
// lines of its uncompressed page content.
//
// The document is not parsed as PDF: a text fragment is what the device
// writes as "<x> <y> TD (" text ") Tj ET", and its text is taken as it
// stands (PDF escapes are not read). Compressed content gives no lines.
//
// The owner appends each piece and then calls ExtractText, which turns every
// fragment that has arrived whole into a text token and lets go of the bytes
// up to it; a fragment cut between pieces waits for the piece that ends it.
// What stays held is bounded: a report that never completes is dropped once
// it passes the bound, with a line in the parser's log, and the pieces after
// it start afresh (so that the report's end is still seen).
#pragma once

#include <cstddef>

#include "parsers/binary_data/parse_data_binary.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token_helper.h"

namespace kelo::parsers {

class CParseDataPdf : public CParseDataBinary {
 public:
  explicit CParseDataPdf(std::size_t bound = kMaxBufferedBytes) : CParseDataBinary(bound), bound_(bound) {}

  // The text is one Base64 piece; its bytes are appended. False, and nothing
  // appended, for a piece that is not Base64 (among them every piece whose
  // length is no multiple of 4); no text at all is an empty piece.
  bool Append(const BYTE* text, unsigned length) override;
  bool Consume(unsigned count) override;
  bool Clear() override;
  // Makes no token: the owner calls ExtractText.
  CTokenPtr NextToken(kelo::corelib::CManagedObject* /*context*/) override { return {}; }

  // True when the held bytes are at least kEndWindow long and "%%EOF" lies
  // whole within the last kEndWindow of them.
  bool IsComplete() const;
  // Emits, through the helper, one text token (kind 12) per whole fragment,
  // preceded by an empty one where the fragment's vertical position lies
  // more than kLineStep from the last fragment's (a line left empty); then
  // drops the bytes up to the end of the last fragment handled. Nothing
  // without a helper.
  void ExtractText(CTokenHelper* tokens);

  static constexpr std::size_t kEndWindow = 10;
  // The device's line spacing: fragments 10 apart are lines that follow
  // each other, 20 apart have an empty line between them.
  static constexpr long kLineStep = 10;

 private:
  // The vertical position of a fragment: the operand in front of its
  // " TD (" at `operator_at`, looked for no further back than `from` (the
  // end of the fragment before). False when there is none.
  static bool ReadPosition(const char* data, std::size_t from, std::size_t operator_at, long* position);
  void NotePosition(long position, CTokenHelper* tokens);
  void ForgetSearch() { open_from_ = close_from_ = 0; }

  std::size_t bound_;
  // Where the searches of the next ExtractText may begin, since the held
  // bytes before hold no fragment start (open_from_) or, for the fragment
  // that waits for its end, no end (close_from_): each piece is searched
  // once, not the whole held report again.
  std::size_t open_from_ = 0;
  std::size_t close_from_ = 0;
  bool has_position_ = false;
  long position_ = 0;  // the last fragment's, when has_position_
};

}  // namespace kelo::parsers
