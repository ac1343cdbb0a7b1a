// CParseDataCharExt: character text with a character mode (code page
// translation, printer escape sequences, UTF-8 pairs) and the unit cut at
// line feeds with a maximum unit length. A line longer than the maximum
// plus the allowance is split into pieces of the maximum, each ended by an
// inserted line feed; text without a line feed waits for more data, unless
// the allowance is 0 and the text exceeds the maximum.
#pragma once

#include "parsers/char_data/parse_data_char.h"

namespace kelo::parsers {

class CParseDataCharExt : public CParseDataCharWhitespaceRepetition {
 public:
  enum CharMode : BYTE { kModeNone = 0, kModeBoxDrawing = 1, kModePrinter = 2, kModeOem = 3, kModeUtf8 = 4 };

  CParseDataCharExt(ULONG options, BYTE mode, LONG max_unit, LONG allowance)
      : CParseDataCharWhitespaceRepetition(options), mode_(mode), max_unit_(max_unit), allowance_(allowance) {}

  // Cuts one unit from the front of the text and hands it to CreateToken;
  // the characters the token reports consumed are removed.
  kelo::parsers::CTokenPtr NextToken(kelo::corelib::CManagedObject* context) override;

  // Exposed for the subclasses' tests.
  BYTE GetMode() const { return mode_; }

 protected:
  // Escape states beside the folding states.
  static constexpr LONG kInEscape = kFirstOwnState;           // introducer or UTF-8 lead byte seen
  static constexpr LONG kInEscapeParameters = kFirstOwnState + 1;

  bool PutChar(const BYTE*& in, char*& out) override;
  bool AcceptChar(BYTE byte) override;
  // Handles one cut unit (its line feed included); none, or a token whose
  // consumed length is removed from the text.
  virtual kelo::parsers::CTokenPtr CreateToken(const char* text, unsigned length) = 0;
  // The number of characters a token of CreateToken used (0: none).
  virtual unsigned ConsumedBy(kelo::parsers::CToken* /*token*/) const { return 0; }
  virtual BYTE TranslateHighByte(BYTE byte);
  virtual bool PutPrinterChar(const BYTE*& in, char*& out);
  virtual BYTE TranslateNationalChar(BYTE byte);
  virtual bool PutUtf8Char(const BYTE*& in, char*& out);
  virtual BYTE DecodeUtf8Pair(BYTE byte);

  // Cuts the next unit: its length, 0 when none is complete. May insert the
  // line feed that ends an overlong piece.
  unsigned CutUnit();

 private:
  bool Fold(BYTE byte, const BYTE*& in, char*& out);

  BYTE mode_;
  LONG max_unit_;
  LONG allowance_;
  LONG escape_skip_ = 0;
  BYTE utf8_lead_ = 0;
};

}  // namespace kelo::parsers
