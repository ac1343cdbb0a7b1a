// CParseDataStreamLines: the parse data of a stream parser that reads line
// text. Bytes are folded as the family's options say (see
// CParseDataCharWhitespaceRepetition); a unit is the text up to and
// including the first line feed, and MakeToken turns it into the family's
// token. Text without a line feed waits for more input, within the bound
// of the character text.
#pragma once

#include "parsers/char_data/parse_data_char.h"

namespace kelo::parsers {

class CParseDataStreamLines : public CParseDataCharWhitespaceRepetition {
 public:
  explicit CParseDataStreamLines(ULONG options) : CParseDataCharWhitespaceRepetition(options) {}

  // The token of the first complete unit, or none. The unit the token used
  // is removed; a token that reports no unit still removes its unit, so that
  // the same unit is never offered twice.
  kelo::parsers::CTokenPtr NextToken(kelo::corelib::CManagedObject* context) override;

 protected:
  // The length of the first complete unit (its line feed included), 0
  // while there is none: the text through the first line feed. A family
  // with lines of a fixed width may insert the line feed that ends one.
  virtual unsigned CutUnit();

  // The family's recogniser chain over one unit (its line feed included);
  // none makes the unit a rubbish token of the family.
  virtual kelo::parsers::CTokenPtr MakeToken(const char* data, unsigned length) = 0;
};

}  // namespace kelo::parsers
