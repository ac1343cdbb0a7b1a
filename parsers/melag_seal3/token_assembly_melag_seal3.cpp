#include "parsers/melag_seal3/token_assembly_melag_seal3.h"

#include <cstdlib>

#include "parsers/framework/token_value.h"
#include "parsers/framework/token_value_kind.h"

namespace kelo::parsers::melag_seal3 {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenValue;
using kelo::parsers::CTokenValueDate;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueRunning;
using kelo::parsers::CTokenValueString;
using kelo::parsers::tvkDateStart;
using kelo::parsers::tvkDeviceId;
using kelo::parsers::tvkDeviceName;
using kelo::parsers::tvkEndOfRow;
using kelo::parsers::tvkFirmware;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkServiceDate;

namespace {

constexpr unsigned kCaseless = boost::regex_constants::icase;

// Tried in order; the first that matches decides.
constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {"^\\s*KeloFile\\s*:(.*)$", kFileLine},
    {"^.*<.*>.*$", kMarkupLine},
    {"^\\s*-{1,}\\s*$", kDashLine},
    {"^\\s*MELAG\\s*MEDIZINTECHNIK\\s*$", kMakerLine, kCaseless},
    {"^\\s*(\\d+)\\s+([^:]*)\\s*(?::\\s*(.*))?\\s*$", kNumberedLine},
    {"^\\s*\\|\\s*-{20,}(next[^-]*).*$", kNextSeparator, kCaseless},
    {"^\\s*\\|\\s*-{20,}(Seal[^-]*).*$", kSealSeparator, kCaseless},
    // Up to 20 cells, each "|" and what follows up to the next; a cell
    // cannot reach past a "|", so a line is read in one pass. The cells'
    // blanks are trimmed when they are stored.
    {"^\\s*\\|([^|]*)(?:\\|([^|]*))?(?:\\|([^|]*))?(?:\\|([^|]*))?(?:\\|([^|]*))?(?:\\|([^|]*))?(?:\\|([^|]*))?"
     "(?:\\|([^|]*))?(?:\\|([^|]*))?(?:\\|([^|]*))?(?:\\|([^|]*))?(?:\\|([^|]*))?(?:\\|([^|]*))?(?:\\|([^|]*))?"
     "(?:\\|([^|]*))?(?:\\|([^|]*))?(?:\\|([^|]*))?(?:\\|([^|]*))?(?:\\|([^|]*))?(?:\\|([^|]*))?.*$",
     kTableRow},
    {"^\\s*$", kEmptyLine},
    {".*$", kOtherLine},
};

// The header lines the record takes, and how.
enum class Read { kText, kDate };
struct DeviceLine {
  long number;
  int kind;
  Read read;
};
constexpr DeviceLine kDeviceLines[] = {
    {20, tvkDeviceName, Read::kText}, {40, tvkDateStart, Read::kDate},   {160, tvkDeviceId, Read::kText},
    {200, tvkFirmware, Read::kText},  {336, tvkServiceDate, Read::kDate},
};
// The dates of the header are written year first.
constexpr LCID kHeaderDateLocale = 7177;

bool IsDeviceLine(long number) {
  for (const DeviceLine& line : kDeviceLines) {
    if (line.number == number) return true;
  }
  return false;
}

}  // namespace

CTokenAssemblyMelagSeal3::CTokenAssemblyMelagSeal3(CComParser* parser)
    : CTokenAssemblyRegExCapped(kMaxReportLine, parser) {
  AddExpressions(kRows);
}

void CTokenAssemblyMelagSeal3::OnMatch(const char* text, int tokenId, int group) {
  const std::string cell = text != nullptr ? text : "";
  switch (tokenId) {
    case kFileLine:
      if (group != 0) return;
      device_lines_.clear();
      pending_value_.clear();
      row_.Clear();
      return;
    case kNumberedLine:
      OnNumberedLine(cell.c_str(), group);
      return;
    case kNextSeparator:
      if (group == 1) row_.SetMarker(cell);
      return;
    case kTableRow:
      if (group != 0) {
        row_.SetCell(group, cell);
      } else if (!row_.TakeCaptionRow()) {
        FinishRow();
      }
      return;
    default:
      return;
  }
}

// Only the lines the record takes are kept: the others' texts are of no
// use and would grow with every line of a long header.
void CTokenAssemblyMelagSeal3::OnNumberedLine(const char* text, int group) {
  if (group == 3) {
    pending_value_ = text;
    const std::size_t end = pending_value_.find_last_not_of(" \t\r");
    pending_value_.erase(end == std::string::npos ? 0 : end + 1);
  } else if (group == 1) {
    const long number = std::atol(text);
    if (IsDeviceLine(number)) device_lines_.emplace(number, pending_value_);
    pending_value_.clear();
  }
}

// A row that is no seal (or a seal read before) ends no table row: an end
// of row without a seal would write an empty one.
void CTokenAssemblyMelagSeal3::FinishRow() {
  const bool seal = row_.ProcessRow(this);
  row_.ClearCells();
  if (!seal) return;
  if (row_.TimeWentBackwards()) EmitBool(tvkRunning, false);
  AddDeviceValues();
  CTokenValue end_of_row(tvkEndOfRow);
  end_of_row.SetValue(CComVariant(true));
  AddValue(end_of_row);
  AddValue(CTokenValueRunning(true));
  FlushToken();
}

void CTokenAssemblyMelagSeal3::AddDeviceValues() {
  for (const DeviceLine& line : kDeviceLines) {
    const auto found = device_lines_.find(line.number);
    if (found == device_lines_.end() || found->second.empty()) continue;
    const char* value = found->second.c_str();
    if (line.read == Read::kDate) {
      AddValue(CTokenValueDate(value, kHeaderDateLocale, line.kind));
    } else if (line.kind == tvkDeviceId) {
      AddValue(CTokenValueDeviceId(value));
    } else {
      AddValue(CTokenValueString(line.kind, value));
    }
  }
}

}  // namespace kelo::parsers::melag_seal3
