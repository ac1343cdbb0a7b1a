/*
 * Turns one line of the washer into a token that holds its values already parsed. RecogniseHamo
 * picks the class by the tag, and the constructor of that class cuts the line into fields, looks
 * for the names it knows and reads the text behind them. Unknown fields are passed over, and a
 * number that cannot be read leaves its value unset instead of spoiling the token. The recording
 * state later relies on that difference between unset and set.
 */
#include "parsers/hamo_modbus/token_hamo.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "parsers/hamo_modbus/parser_strings.h"
#include "parsers/stream/line_text.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::hamo {

using kelo::corelib::MakeManagedAs;

namespace {

using kelo::parsers::stream::ContainsNoCase;
using kelo::parsers::stream::LineOf;

struct Tag {
  const char* text;
  HamoTokenKind kind;
};
// The table order decides: the first tag found anywhere in the unit wins, whatever its case.
constexpr Tag kTags[] = {{"ID|", kHamoId},          {"STATUS|", kHamoStatus},    {"TEMP|", kHamoTemp},
                         {"DLEV|", kHamoDetergentLevel}, {"TLIM|", kHamoTempLimits}, {"WLVL|", kHamoWaterLevel},
                         {"GETERR|", kHamoErrors},  {"ENDO|", kHamoEndo}};

constexpr std::string_view kProgramSeparator = ", ";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The fields of the line: the text after its first "|", cut at "}".
std::vector<std::string_view> FieldsOf(std::string_view line) {
  // The fields are views into the caller's line, which must outlive them; the constructors
  // therefore keep the line in a local string.
  std::vector<std::string_view> fields;
  const std::size_t bar = line.find('|');
  if (bar == std::string_view::npos) return fields;
  std::string_view rest = line.substr(bar + 1);
  while (true) {
    const std::size_t end = rest.find('}');
    // "ID|IC2000 W1}UPTIME 1}" gives "IC2000 W1", "UPTIME 1" and a last empty field, which matches
    // no name.
    fields.push_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return fields;
}

// Whether the field holds the name with its blank.
bool Names(std::string_view field, std::string_view name_and_blank) {
  // Field names are matched with their case, unlike the tags: "acty WASH" is no ACTY field.
  return field.find(name_and_blank) != std::string_view::npos;
}

// The text after the field's first blank (leading blanks skipped), trimmed.
std::string_view ValueOf(std::string_view field) {
  while (!field.empty() && IsBlank(field.front())) field.remove_prefix(1);
  // Only the first blank separates name and value, so "PGMNAM1 Instruments, Intensiv" keeps the
  // blank inside the program name.
  const std::size_t blank = field.find(' ');
  return blank == std::string_view::npos ? std::string_view() : Trimmed(field.substr(blank + 1));
}

// A decimal integer with an optional sign and nothing else.
std::optional<long long> Integer(std::string_view text, long long low, long long high) {
  // strtoll needs a terminated string, which a view into the line does not provide.
  const std::string digits(text);
  if (digits.empty()) return std::nullopt;
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so an older ERANGE would refuse a good
  // number.
  errno = 0;
  const long long value = std::strtoll(digits.c_str(), &end, 10);
  // The number must reach the end of the text: "42.5" stops at the point and is refused, and so is
  // a lone "-".
  if (*end != '\0' || errno == ERANGE || value < low || value > high) return std::nullopt;
  // strtoll skips leading white space, which this check refuses.
  if (digits[0] != '-' && digits[0] != '+' && (digits[0] < '0' || digits[0] > '9')) return std::nullopt;
  return value;
}

std::string ModuleText(UINT id) { return kelo::text::FromUtf16(kelo::com::LoadString(id)); }

}  // namespace

CTokenHamoId::CTokenHamoId(const char* data, unsigned length) : CTokenHamo(kHamoId, length) {
  const std::string line = LineOf(data, length);
  for (std::string_view field : FieldsOf(line)) {
    if (!Names(field, "IC2000 ")) continue;
    identity_ = std::string(ValueOf(field));
    break;
  }
}

CTokenHamoStatus::CTokenHamoStatus(const char* data, unsigned length) : CTokenHamo(kHamoStatus, length) {
  const std::string line = LineOf(data, length);
  for (std::string_view field : FieldsOf(line)) {
    const std::string_view value = ValueOf(field);
    if (Names(field, "ACTY ")) {
      active_ = value != "IDLE";
    } else if (Names(field, "LJE ")) {
      // Set only when the line has an LJE field, so "LJE ABORT" (false) differs from no LJE at all
      // (unset).
      last_job_complete_ = value == "WCPLT";
    } else if (Names(field, "PGMNAM1 ")) {
      // PGMNAM1 goes in front of what is there, so "PGMNAM2 B}ACTY RINSE}PGMNAM1 A}" still gives
      // "A, B".
      program_ = program_.empty() ? std::string(value) : std::string(value) + std::string(kProgramSeparator) + program_;
    } else if (Names(field, "PGMNAM2 ")) {
      if (!program_.empty()) program_ += kProgramSeparator;
      program_ += value;
    } else if (Names(field, "JOBN ")) {
      // The upper bound is the largest 32-bit value, so the cast to ULONG loses nothing.
      if (const auto number = Integer(value, 0, 0xFFFFFFFFLL)) job_ = static_cast<ULONG>(*number);
    }
  }
}

CTokenHamoTemp::CTokenHamoTemp(const char* data, unsigned length) : CTokenHamo(kHamoTemp, length) {
  // Ten times the value must stay within a sample.
  constexpr long long kBound = 0x7FFFFFFF / 10;
  const std::string line = LineOf(data, length);
  for (std::string_view field : FieldsOf(line)) {
    const char* sensor = Names(field, "TANK ") ? kHamoSensor01 : Names(field, "AIR ") ? kHamoSensor02 : nullptr;
    if (sensor == nullptr) continue;
    if (const auto value = Integer(ValueOf(field), -kBound, kBound)) {
      // Samples are tenths: 42 is stored as 420. A negative value such as -2 becomes -20 and keeps
      // its bits in the ULONG, so it reads back as -20 through a LONG.
      MutableSamples().Set(sensor, static_cast<ULONG>(static_cast<LONG>(*value * 10)));
    }
  }
}

CTokenHamoErrors::CTokenHamoErrors(const char* data, unsigned length) : CTokenHamo(kHamoErrors, length) {
  std::string number_format;
  const std::string line = LineOf(data, length);
  for (std::string_view field : FieldsOf(line)) {
    if (!Names(field, "ERR ")) continue;
    // The header is written with the first ERR field only. Without one the text stays empty, which
    // the recording state takes as no error.
    if (errors_.empty()) {
      errors_ = ModuleText(kIdsKnownError) + "\n";
      number_format = ModuleText(kIdsErrorNumber);
    }
    std::string entry = number_format;
    const std::size_t at = entry.find("%s");
    if (at != std::string::npos) entry.replace(at, 2, std::string(ValueOf(field)));
    errors_ += entry;
  }
}

CTokenPtr RecogniseHamo(const char* data, unsigned length) {
  // The data must not be null here; MakeToken checks that before the call.
  const std::string_view unit(data, length);
  for (const Tag& tag : kTags) {
    if (!ContainsNoCase(unit, tag.text)) continue;
    switch (tag.kind) {
      case kHamoId: return MakeManagedAs<CToken, CTokenHamoId>(data, length);
      case kHamoStatus: return MakeManagedAs<CToken, CTokenHamoStatus>(data, length);
      case kHamoTemp: return MakeManagedAs<CToken, CTokenHamoTemp>(data, length);
      case kHamoErrors: return MakeManagedAs<CToken, CTokenHamoErrors>(data, length);
      // Levels, limits and ENDO carry no parsed values; their kind is all the token tells.
      default: return MakeManagedAs<CToken, CTokenHamo>(tag.kind, length);
    }
  }
  return MakeManagedAs<CToken, CTokenHamoRubbish>(data, length);
}

}  // namespace kelo::parsers::hamo
