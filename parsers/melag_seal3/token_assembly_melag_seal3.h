// CTokenAssemblyMelagSeal3: the tokens of a Melag sealer's text report. The
// numbered header lines describe the device; each row of the "|" table
// after the caption row is a seal, one token that ends a row of the sealing
// recording's table (kind tvkEndOfRow). A seal earlier in the day than the
// one before is preceded by Running false, which ends the batch. A file
// announcement ("KeloFile:") starts the report over: the header, the
// caption row and the totals already read go.
//
// Lines are capped at kMaxReportLine bytes: a longer one is dropped unread
// and reported once.
#pragma once

#include <map>
#include <string>

#include "parsers/melag_seal3/seal_row.h"
#include "parsers/regex_module/token_assembly_capped.h"

namespace kelo::parsers::melag_seal3 {

// A report line is some hundred bytes.
inline constexpr unsigned kMaxReportLine = 4096;

enum TokenId : int {
  kOtherLine = 0,
  kFileLine = 1,
  kMarkupLine = 2,
  kDashLine = 3,
  kEmptyLine = 4,
  kMakerLine = 5,
  kNumberedLine = 6,
  kNextSeparator = 7,
  kSealSeparator = 8,
  kTableRow = 9,
};

class CTokenAssemblyMelagSeal3 : public CTokenAssemblyRegExCapped {
 public:
  explicit CTokenAssemblyMelagSeal3(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  // Groups arrive highest first: value (3), name (2), then the number (1)
  // files them.
  void OnNumberedLine(const char* text, int group);
  void FinishRow();
  void AddDeviceValues();

  // The header lines read, by number: the first of each number stays.
  std::map<long, std::string> device_lines_;
  std::string pending_value_;
  kelo::parsers::melag_seal3::CSealRow row_;
};

}  // namespace kelo::parsers::melag_seal3
