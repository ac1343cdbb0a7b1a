#include "parsers/matachana_eh/matachana_texts.h"

#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::matachana {

namespace {

// A range of codes with a string each from `first_id`, up to `last_text`
// codes past its first; codes beyond it, up to `last_code`, take the
// range's fall-back format filled with the code's offset in the range.
struct CodeRange {
  long first_code;
  long last_text;
  long last_code;
  UINT first_id;
  UINT fallback_id;
};

constexpr CodeRange kPrograms = {0, 121, 121, 2000, 2200};
constexpr CodeRange kEventRanges[] = {
    {0, 67, 100, 2500, 2599},      // phases
    {1000, 60, 299, 2600, 2699},   // alarms
    {1300, 63, 299, 2700, 2799},   // warnings
};

bool InRange(const CodeRange& range, long code) {
  return code >= range.first_code && code - range.first_code <= range.last_code;
}

std::string RangeText(const CodeRange& range, long code) {
  const long offset = code - range.first_code;
  if (offset <= range.last_text) {
    std::string text = ModuleText(range.first_id + static_cast<UINT>(offset));
    if (!text.empty()) return text;
  }
  return FillNumber(ModuleText(range.fallback_id), offset);
}

}  // namespace

std::string FillNumber(const std::string& format, long long number) {
  const std::size_t at = format.find("%lu");
  if (at == std::string::npos) return format;
  return format.substr(0, at) + std::to_string(number) + format.substr(at + 3);
}

std::string ModuleText(UINT id) { return kelo::text::FromUtf16(kelo::com::LoadString(id)); }

std::string ProgramText(long program) {
  if (InRange(kPrograms, program)) return RangeText(kPrograms, program);
  return FillNumber(ModuleText(kPrograms.fallback_id), program);
}

bool IsPhaseCode(long code) { return InRange(kEventRanges[0], code); }

std::string EventText(long code) {
  for (const CodeRange& range : kEventRanges) {
    if (InRange(range, code)) return RangeText(range, code);
  }
  return {};
}

}  // namespace kelo::parsers::matachana
