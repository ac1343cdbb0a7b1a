#include "parsers/matachana_eh/matachana_input.h"

#include <cstdio>
#include <cstdlib>

#include "parsers/input_filters/parse_filter_ascii.h"

namespace kelo::parsers::matachana {

namespace {

// The texts the parser module's string table will carry under these ids.
struct ValueText {
  unsigned id;
  const char16_t* text;
};
constexpr ValueText kValueTexts[] = {
    {2400, u"%.1f \u00b0C"}, {2401, u"%.1f kPa"}, {2402, u"%.1f min"},    {2403, u"%.1f%%"},
    {2410, u"Yes"},          {2411, u"No"},       {2420, u"TEST OK"},     {2421, u"TEST NOT OK"},
    {2422, u"TEST NOT RELEVANT"},
};

std::string Text(unsigned id) {
  for (const ValueText& entry : kValueTexts) {
    if (entry.id == id) return kelo::text::FromUtf16(entry.text);
  }
  return {};
}

}  // namespace

CManagedObjectPtr<CParseFilter> MakeInputFilters() {
  static_assert(kOemPage == kelo::text::kCodePageOem850, "the OEM filter converts from page 850");
  CManagedObjectPtr<CParseFilter> ends = MakeManagedAs<CParseFilter, CParseFilterChange>("\x03\x04", '\n');
  CManagedObjectPtr<CParseFilter> controls = MakeManagedAs<CParseFilter, CParseFilterCtrl>(0, ends.Get());
  return MakeManagedAs<CParseFilter, CParseFilterAscii>(controls.Get());
}

std::string FormatValue(const std::string& text, int type, unsigned flags) {
  const long number = std::atol(text.c_str());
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
      default: return text;
    }
  }
  return text;
}

}  // namespace kelo::parsers::matachana
