/*
 * Builds the filter chain that cleans a file's bytes, and turns raw field values into display
 * texts taken from the module's strings.
 */
#include "parsers/matachana_eh/matachana_input.h"

#include <cstdio>
#include <cstdlib>

#include "parsers/input_filters/parse_filter_ascii.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::matachana {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

namespace {

// The module's text of the id, in the ANSI page.
std::string Text(unsigned id) { return kelo::text::FromUtf16(kelo::com::LoadString(id)); }

}  // namespace

CManagedObjectPtr<CParseFilter> MakeInputFilters() {
  static_assert(kOemPage == kelo::text::kCodePageOem850, "the OEM filter converts from page 850");
  // Must come before the control filter, which would otherwise drop ETX and EOT and run their
  // lines together.
  CManagedObjectPtr<CParseFilter> ends = MakeManagedAs<CParseFilter, CParseFilterChange>("\x03\x04", '\n');
  CManagedObjectPtr<CParseFilter> controls = MakeManagedAs<CParseFilter, CParseFilterCtrl>(0, ends.Get());
  return MakeManagedAs<CParseFilter, CParseFilterAscii>(controls.Get());
}

std::string FormatValue(const std::string& text, int type, unsigned flags) {
  const long number = std::atol(text.c_str());
  // Types 2 to 5 take formats 2400 to 2403 in turn, each filled with one double: "1215" of type 2
  // is shown through 2400 as 121.5. Text that is no number counts as 0.
  if (type >= 2 && type <= 5) {
    if ((flags & kZeroIsEmpty) != 0 && number == 0) return {};
    char formatted[64];
    std::snprintf(formatted, sizeof(formatted), Text(2400 + static_cast<unsigned>(type - 2)).c_str(),
                  static_cast<double>(static_cast<float>(number) / 10.0f));
    return formatted;
  }
  if (type == 6) return Text(number != 0 ? 2410 : 2411);
  if (type == 7) {
    switch (number) {
      case 0: return Text(2421);
      case 1: return Text(2420);
      case 3: return Text(2422);
      // An outcome without a word of its own is shown as the file wrote it.
      default: return text;
    }
  }
  return text;
}

}  // namespace kelo::parsers::matachana
