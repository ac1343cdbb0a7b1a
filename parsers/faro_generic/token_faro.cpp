#include "parsers/faro_generic/token_faro.h"

#include <cstring>
#include <string>
#include <string_view>

#include "parsers/stream/line_text.h"

namespace kelo::parsers::faro {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr LCID kEnglish = 9;

struct Keyword {
  const char* text;
  FaroInformation information;
};

// A keyword counts only as a word of its own: "ok" in "LOOK" is no pass and
// "sn" in "Unsnapped" no serial number.
constexpr Keyword kKeywords[] = {{"FARO", kFaroMaker},  {"ok", kFaroPassed},           {"Ok", kFaroPassed},
                                 {"RESET", kFaroReset}, {"Cycle nr.", kFaroCycleNumber}, {"SN", kFaroSerialNumber}};

// The unit through its first line feed.
unsigned UnitLength(const char* data, unsigned length) {
  const char* line_feed = static_cast<const char*>(std::memchr(data, '\n', length));
  return line_feed != nullptr ? static_cast<unsigned>(line_feed - data + 1) : length;
}

}  // namespace

CTokenFaroInfo::CTokenFaroInfo(const char* data, unsigned length, FaroInformation information)
    : information_(information) {
  SetUnitLength(UnitLength(data, length));
  const std::string text(data, GetUnitLength());
  SetText(text);
  if (information == kFaroCycleNumber) {
    if (auto number = FieldAt(text, '.', 1)) {
      SetValueFromText(MutableValues(), kFaroCycleCounter, *number, VT_UI4, kEnglish);
    }
  } else if (information == kFaroSerialNumber) {
    SetValueFromText(MutableValues(), kFaroSerialLine, text, VT_BSTR, kEnglish);
  }
}

CTokenPtr RecogniseFaro(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  const std::string_view unit(data, UnitLength(data, length));
  for (const Keyword& keyword : kKeywords) {
    if (ContainsWordNoCase(unit, keyword.text)) {
      return MakeManagedAs<CToken, CTokenFaroInfo>(data, length, keyword.information);
    }
  }
  return MakeManagedAs<CToken, CTokenFaroInfo>(data, length, kFaroOther);
}

}  // namespace kelo::parsers::faro
