// The token of a Faro printout line. Every line is one: the maker line that
// begins a printout, the passed and reset lines that end it, the cycle
// number, the serial number, and any other line; each keeps its text as
// printed, line feed included, and consumes its unit.
#pragma once

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::faro {

enum FaroTokenKind : int { kFaroRubbish = 0, kFaroInformation = 1 };

enum FaroInformation : int {
  kFaroMaker = 1,
  kFaroPassed = 2,
  kFaroReset = 3,
  kFaroCycleNumber = 4,
  kFaroSerialNumber = 5,
  kFaroOther = 6,
};

// Keys of the token's values.
enum FaroValueKey : int { kFaroSerialLine = 0, kFaroCycleCounter = 1 };

class CTokenFaroInfo : public CTokenStream {
 public:
  CTokenFaroInfo(const char* data, unsigned length, FaroInformation information);
  int GetKind() const override { return kFaroInformation; }
  FaroInformation GetInformation() const { return information_; }

 private:
  FaroInformation information_;
};

// The keyword table, each keyword a word of its own anywhere in the unit
// with case ignored; a unit without one is a line of kind "other".
CTokenPtr RecogniseFaro(const char* data, unsigned length);

}  // namespace kelo::parsers::faro
