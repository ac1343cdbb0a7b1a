#include "parsers/bandelin_trison/token_assembly_bandelin.h"

#include "platform/text/code_page.h"
#include "parsers/bandelin_trison/bandelin_expressions.h"

namespace kelo::parsers::bandelin {

using kelo::parsers::CComParser;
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

namespace {

constexpr LCID kGermanGermany = 0x407;
constexpr UINT kUtf8 = 65001;
constexpr std::size_t kLabelWidth = 31;

std::string TrimmedLeft(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

CTokenAssemblyBandelinTrison::CTokenAssemblyBandelinTrison(CComParser* parser)
    : CTokenAssemblyRegExModule(kNoLimit, parser) {
  AddExpressions(Expressions());
}

std::string CTokenAssemblyBandelinTrison::ColumnLayout(const std::string& line) {
  std::size_t colon = line.find(':');
  std::string label = colon == std::string::npos ? std::string() : TrimmedLeft(line.substr(0, colon + 1));
  std::string value = TrimmedLeft(colon == std::string::npos ? line : line.substr(colon + 1));
  std::size_t width = kelo::text::Utf8ToUtf16(label).size();
  if (width < kLabelWidth) label.append(kLabelWidth - width, ' ');
  return label + value;
}

void CTokenAssemblyBandelinTrison::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr) return;
  if (group == 0) {
    OnLine(text, tokenId);
  } else {
    OnValue(text, tokenId, group);
  }
}

void CTokenAssemblyBandelinTrison::OnValue(const char* text, int tokenId, int group) {
  switch (tokenId) {
    case kSerialLine:
      EmitValue(CTokenValueDeviceId(text, kUtf8));
      serial_ = text;
      break;
    case kProcessLine: EmitValue(CTokenValueProgramName(text, kUtf8)); break;
    case kStartLine:
      if (group == 1) EmitValue(CTokenValueDateStart(text, kGermanGermany));
      if (group == 2) EmitValue(CTokenValueTimeStart(text, kGermanGermany));
      break;
    case kEndLine: EmitValue(CTokenValueTimeEnd(text, kGermanGermany)); break;
    default: break;
  }
}

void CTokenAssemblyBandelinTrison::OnLine(const char* text, int tokenId) {
  bool kept = true;
  switch (tokenId) {
    case kReadLogLine:
    case kEntryLine:
      EmitBool(tvkRunning, false);
      EmitBool(tvkRunning, true);
      EmitBool(tvkSucceeded, false);
      if (tokenId == kEntryLine && !serial_.empty()) EmitValue(CTokenValueDeviceId(serial_.c_str(), kUtf8));
      kept = false;
      break;
    case kDataEndLine:
    case kEndOfFileLine:
      EmitBool(tvkRunning, false);
      kept = false;
      break;
    case kSoftwareLine: EmitValue(CTokenValueResult(previous_line_.c_str(), kUtf8)); break;
    case kSuccessLine: EmitBool(tvkSucceeded, true); break;
    default: break;
  }
  previous_line_ = text;
  if (kept) EmitValue(CTokenValueText(ColumnLayout(text).c_str(), kTrimRight, kUtf8));
}

}  // namespace kelo::parsers::bandelin
