/*
 * Builds the filter chain that cleans the printer stream, and turns the result word of an end line
 * into tokens.
 */
#include "parsers/steelco_ds/steelco_printout.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "parsers/input_filters/parse_filter_esc.h"

namespace kelo::parsers::steelco {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// Drops 0x7F and the control codes below 0x1F; CR and LF pass.
constexpr int kControlsBelowUnitSeparator = 1;

}  // namespace

CManagedObjectPtr<CParseFilter> MakePrinterChain(bool vt_ends_line) {
  // The ESC filter sits innermost because ESC is itself a control code: dropped on its own, it
  // would leave the rest of its command as text. VT must likewise become LF before the control
  // filter sees it.
  auto escapes = MakeManaged<CParseFilterEsc>(0);
  CManagedObjectPtr<CParseFilter> chain = MakeManaged<CParseFilterChange>("\xFE\xFF", ' ', escapes);
  if (vt_ends_line) chain = MakeManaged<CParseFilterChange>('\v', '\n', chain);
  return MakeManaged<CParseFilterCtrl>(kControlsBelowUnitSeparator, chain);
}

// "ok " gives true and "NOT OK" false; a word of blanks trims to nothing and counts as failed. The
// word must not be null, which both OnMatch methods rule out.
void EmitResult(CTokenHelper& tokens, const char* word) {
  std::string upper(word);
  upper.erase(0, upper.find_first_not_of(" \t"));
  upper.erase(upper.find_last_not_of(" \t") + 1);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  tokens.EmitBool(tvkSucceeded, upper == "OK");
  tokens.EmitValue(CTokenValueResult(word));
}

}  // namespace kelo::parsers::steelco
