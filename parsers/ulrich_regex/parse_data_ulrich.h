// CParseDataUlrich: the Ulrich printout on the character road. Every printed
// line becomes a text line of the record; the header with the serial in
// brackets starts a cycle, a numbered line marks it failed, the signature
// line ends it, and a patient line fills the patient property.
//
// A cycle succeeds only at its signature line without a numbered line
// before it: a printout cut off or timed out is not a good cycle.
#pragma once

#include "parsers/char_data/parse_data_regex.h"

namespace kelo::parsers::ulrich {

class CParseDataUlrich : public CParseDataRegEx {
 public:
  enum LineId { kOtherLine = 0, kHeaderLine = 1, kSignatureLine = 2, kNumberedLine = 3, kPatientLine = 4 };

  CParseDataUlrich();

 protected:
  void OnMatch(const char* text, int token_id, int group) override;

 private:
  void EmitLine(const char* text);

  // A numbered (fault) line was printed since the header.
  bool faulted_ = false;
};

}  // namespace kelo::parsers::ulrich
