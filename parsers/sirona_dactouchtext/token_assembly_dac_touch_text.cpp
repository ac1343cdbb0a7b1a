/*
 * Turns the matched lines of a log into tokens. The constructor registers the expression table,
 * and OnMatch is then called for each group of a match, the captured values before group 0, which
 * is the whole line. Values become typed tokens, and every line is also emitted as text, so the
 * record keeps the full log. The cycle-end line has its own handler because its groups also set
 * success and the closing timeout.
 */
#include "parsers/sirona_dactouchtext/token_assembly_dac_touch_text.h"

#include <cstring>
#include <vector>

#include "platform/text/code_page.h"
#include "parsers/sirona_dactouchtext/dac_touch_text_expressions.h"

namespace kelo::parsers::dac_touch_text {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueDateStart;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueProgramName;
using kelo::parsers::CTokenValueResult;
using kelo::parsers::CTokenValueText;
using kelo::parsers::CTokenValueTimeEnd;
using kelo::parsers::CTokenValueTimeStart;
using kelo::parsers::kTrimRight;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkTimeout;

namespace {

// Used for every date and time whatever language the label has, so 05.03.2021 is read day first,
// as 5 March.
constexpr LCID kGermanGermany = 0x407;
constexpr ULONG kAfterCycleEndMs = 5000;

}  // namespace

CTokenAssemblySironaDacTouchText::CTokenAssemblySironaDacTouchText(CComParser* parser)
    : CTokenAssemblyRegExModule(kNoLimit, parser) {
  AddExpressions(Expressions());
}

// Both code pages use one byte for a character, so the length stays the same and a buffer of that
// size is enough. The text must not be null; OnMatch sees to that.
std::string CTokenAssemblySironaDacTouchText::FromOem(const char* text) {
  std::size_t length = std::strlen(text);
  std::vector<char> ansi(length + 1, '\0');
  if (length != 0) OemToCharBuffA(text, ansi.data(), static_cast<DWORD>(length));
  return std::string(ansi.data(), length);
}

void CTokenAssemblySironaDacTouchText::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr) return;
  // There is no return here: group 0 of the cycle-end line must still reach the text token below,
  // while groups 1 and 2 match nothing further down.
  if (tokenId == kCycleEndLine) OnCycleEnd(text, group);
  if (group == 0) {
    if (tokenId == kHeaderLine) {
      // False comes before true so that a record still running is closed before the new one opens.
      EmitBool(tvkRunning, false);
      EmitBool(tvkRunning, true);
      EmitBool(tvkSucceeded, false);
    }
    EmitValue(CTokenValueText(FromOem(text).c_str(), kTrimRight));
    return;
  }
  if (group != 1) return;
  switch (tokenId) {
    case kDateLine: EmitValue(CTokenValueDateStart(text, kGermanGermany)); break;
    case kTimeLine: EmitValue(CTokenValueTimeStart(text, kGermanGermany)); break;
    case kSerialLine: EmitValue(CTokenValueDeviceId(text)); break;
    case kCycleLine: EmitValue(CTokenValueCycleCounter(text)); break;
    case kProgramLine: EmitValue(CTokenValueProgramName(FromOem(text).c_str())); break;
    case kTimedLine: EmitValue(CTokenValueTimeEnd(text, kGermanGermany)); break;
    default: break;
  }
}

void CTokenAssemblySironaDacTouchText::OnCycleEnd(const char* text, int group) {
  switch (group) {
    case 2:
      // The result text is converted for the record, but success is judged on the raw bytes of the
      // log.
      EmitValue(CTokenValueResult(FromOem(text).c_str()));
      // Exactly "OK": the same letters in lower case or with blanks are no success.
      EmitBool(tvkSucceeded, std::strcmp(text, "OK") == 0);
      break;
    case 1: EmitValue(CTokenValueTimeEnd(text, kGermanGermany)); break;
    case 0: EmitULong(tvkTimeout, kAfterCycleEndMs); break;
    default: break;
  }
}

}  // namespace kelo::parsers::dac_touch_text
