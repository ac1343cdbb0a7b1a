// What the Matachana event-history files need before their lines are
// dispatched: the input filters, with the files' OEM code page set here
// and nowhere else, and the display texts of the section readers' values.
#pragma once

#include <string>

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/parse_filter.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::matachana {

// The files give no code page; the devices write the Western European DOS
// page. The OEM filter converts from it into the installation's ANSI page.
inline constexpr UINT kOemPage = kelo::text::kCodePageOem850;

// ETX and EOT end lines like a line feed; every other control character
// but CR and LF is dropped; each byte is then converted from kOemPage.
kelo::corelib::CManagedObjectPtr<CParseFilter> MakeInputFilters();

// Bit 1 of FormatValue's flags: a zero reading of types 2 to 5 gives an
// empty text.
inline constexpr unsigned kZeroIsEmpty = 2;

// The display text of a value of the given type: tenths of a degree,
// kilopascal, minute or percent (2 to 5), yes or no (6), a test's outcome
// (7); the text itself for any other type. The formats and words are the
// module's texts (2400 to 2422); the result is in the ANSI page.
std::string FormatValue(const std::string& text, int type, unsigned flags);

}  // namespace kelo::parsers::matachana
