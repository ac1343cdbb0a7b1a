// The tokens of a Getinge printout: every printed line becomes a
// CTokenGtxInfo whose type a keyword decides (the program line "P1 " to
// "P6 ", the machine identifier, the process time of a completed cycle,
// the fault code of an aborted one), or "other".
#pragma once

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::gtx {

enum TokenKind : int { kKindRubbish = 0, kKindInfo = 1 };

enum LineType : int {
  kLineProgram = 1,
  kLineMachineId = 3,
  kLineProcessTime = 6,
  kLineFaultCode = 7,
  kLineOther = 8,
};

enum ValueKey : int {
  kMachineId = 0,    // text
  kProgramLine = 1,  // text
};

class CTokenGtxInfo : public CTokenStream {
 public:
  CTokenGtxInfo(const char* data, unsigned length, LineType type);

  int GetKind() const override { return kKindInfo; }
  LineType GetLineType() const { return type_; }

 private:
  LineType type_;
};

// A CTokenGtxInfo for every unit with data.
CTokenPtr Recognise(const char* data, unsigned length);

}  // namespace kelo::parsers::gtx
