// CParseDataTecnoGaz: the TecnoGaz printout on the character road, in the
// device's seven languages. The header block (serial number and program,
// each continued by the unmatched lines after it) is assembled as one
// token and handed on at the first line of another kind; a sample line
// gives one token with both samples and its time of day. Cycles are framed
// by dashed rules and the frame marker.
#pragma once

#include "parsers/char_data/parse_data_regex.h"
#include "parsers/framework/token.h"

namespace kelo::parsers::tecnogaz {

class CParseDataTecnoGaz : public CParseDataRegEx {
 public:
  enum LineId {
    kRule = 0,
    kOtherLine = 1,
    kSerialLine = 2,
    kDateLine = 3,
    kProgramLine = 4,
    kSampleLine = 5,
    kCycleLine = 6,
    kOperatorLine = 7,
    kStartLine = 8,
    kSterilisationLine = 9,
    kDryingLine = 10,
    kVacuumHoldLine = 11,
    kTimeLine = 12,
    kEndLine = 13,
    kAlarmLine = 14,
  };

  CParseDataTecnoGaz();

 protected:
  BYTE TranslateHighByte(BYTE byte) override;
  bool AcceptChar(BYTE byte) override;
  void OnMatch(const char* text, int token_id, int group) override;

 private:
  void OnValue(const char* text, int token_id, int group);
  void OnLine(const char* text, int token_id);
  // Appends an unmatched line to the block's device id and program.
  void ContinueBlock(const char* text);
  kelo::parsers::CTokenGeneric& Block();
  // Queues the block token, when one is held, and forgets it.
  void Flush();
  void EmitLine(const char* text);

  // The header block or sample under construction; none between them.
  kelo::corelib::CManagedObjectPtr<kelo::parsers::CTokenGeneric> block_;
};

}  // namespace kelo::parsers::tecnogaz
