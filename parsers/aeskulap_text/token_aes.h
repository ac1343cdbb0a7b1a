// The tokens of an Aesculap printout (VACUMAX, STERIMAX), German, English,
// French or Italian: every printed line becomes a CTokenAesInfo whose type
// a keyword decides (device name, identifier, charge number, program,
// whether vacuum drying is part of the program, one of the five phases
// with its verdict), or of type "other".
#pragma once

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::aes {

enum TokenKind : int { kKindRubbish = 0, kKindInfo = 1 };

enum LineType : int {
  kLineDeviceName = 1,
  kLineDeviceId = 2,
  kLineChargeNumber = 3,
  kLineProgram = 4,
  kLineVacuumDrying = 5,
  kLineAirRemoval = 6,
  kLineSterilisation = 7,
  kLineDrying = 8,
  kLineEqualisation = 9,
  kLineVacuumTest = 10,
  kLineOther = 11,
};

enum ValueKey : int {
  kDeviceId = 0,       // text
  kProgramName = 1,    // text
  kChargeNumber = 2,   // VT_UI4
  kVacuumDrying = 3,   // VT_BOOL
  kPhasePassed = 4,    // VT_BOOL
};

class CTokenAesInfo : public CTokenStream {
 public:
  CTokenAesInfo(const char* data, unsigned length, LineType type);

  int GetKind() const override { return kKindInfo; }
  LineType GetLineType() const { return type_; }

 private:
  LineType type_;
};

// A CTokenAesInfo for every unit with data.
CTokenPtr Recognise(const char* data, unsigned length);

}  // namespace kelo::parsers::aes
