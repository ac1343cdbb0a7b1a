/*
 * Turns one information field into a label id and a display text. ReadInformationField trims the
 * field, walks kEntries in order and stops at the first code it finds anywhere in the text. The
 * entry's Show value then tells ValueOf which helper builds the text, from the part after the code
 * or from the whole field. Nothing is kept between calls, and the views passed around point into
 * the caller's text until ValueOf copies them into a string.
 */
#include "parsers/euronda_ovo/information_field.h"

#include <cctype>
#include <cstddef>
#include <utility>

#include "parsers/euronda_ovo/ovo_codes.h"
#include "parsers/euronda_ovo/parser_strings.h"
#include "parsers/telegram_data/module_text.h"

namespace kelo::parsers::ovo {
namespace {

using telegram::ModuleFormat;
using telegram::ModuleText;

// How the value after a code is shown.
enum class Show {
  kText,            // the text after the code
  kNonZeroText,     // the text after the code when its number is not 0
  kWaterSource,     // kind, conductivity and switch
  kWaterSwitch,     // the field and the switch of its last character
  kNothing,         // the field is known and not shown
  kPretreatment,    // minutes, or disabled for 0
  kStateAndText,    // "<state>-<text>": the text and the state's switch word
  kInfo,            // the whole field under the Info label
  kSwitch,          // the switch word of the number after the code
};

struct Entry {
  std::string_view code;
  unsigned label;  // 0: none
  Show show;
};

// Order matters, as the search takes the first entry that matches. "_H2O-" stands before "_H2O"
// and "_M3d" before "_M3"; "_MPH" has to precede "_M", or its value would appear as an Info line.
// The bare "_" matches any field with an underscore and therefore comes last.
constexpr Entry kEntries[] = {
    {"_C19", kIdsLabelCovid, Show::kPretreatment},
    {"_DYN", kIdsLabelDynamic, Show::kSwitch},
    {"_EXP", kIdsLabelExpiration, Show::kNonZeroText},
    {"_H2O-", kIdsLabelWater, Show::kWaterSource},
    {"_H2O", kIdsLabelWater, Show::kWaterSwitch},
    {"_INS", kIdsLabelInstallation, Show::kText},
    {"_LAB", kIdsLabelLabels, Show::kNonZeroText},
    {"_M1", kIdsLabelFilter, Show::kText},
    {"_M2", kIdsLabelDoorSeal, Show::kText},
    {"_M3d", kIdsLabelMaintenanceDate, Show::kText},
    {"_M3", kIdsLabelMaintenance, Show::kText},
    {"_M4", kIdsLabelTanks, Show::kStateAndText},
    {"_MOD", kIdsLabelModel, Show::kText},
    {"_MPH", kIdsLabelMacrophase, Show::kNothing},
    {"_M", kIdsLabelInfo, Show::kInfo},
    {"_OPE", kIdsLabelOperator, Show::kText},
    {"_OVO", kIdsLabelRelease, Show::kText},
    {"_PREF", kIdsLabelPressure, Show::kText},
    {"_SPF", kIdsLabelServicePack, Show::kText},
    {"_SS1", kIdsLabelBoardPower, Show::kText},
    {"_SS2", kIdsLabelBoardMenu, Show::kText},
    {"_SS", 0, Show::kText},
    {"_VAC", kIdsLabelVoltage, Show::kText},
    {"_", kIdsLabelInOut, Show::kNothing},
};

std::string_view TrimmedOf(std::string_view text, std::string_view set) {
  const std::size_t first = text.find_first_not_of(set);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(set) - first + 1);
}

std::string_view Trimmed(std::string_view text) { return TrimmedOf(text, " \t"); }
std::string_view TrimmedMarks(std::string_view text) { return TrimmedOf(text, "-_ \t"); }

std::size_t FindNoCase(std::string_view text, std::string_view code) {
  if (code.size() > text.size()) return std::string_view::npos;
  for (std::size_t at = 0; at + code.size() <= text.size(); ++at) {
    std::size_t i = 0;
    // The casts are needed because tolower is undefined for negative char values, which bytes
    // above 127 can be.
    while (i < code.size() && std::tolower(static_cast<unsigned char>(text[at + i])) ==
                                  std::tolower(static_cast<unsigned char>(code[i]))) {
      ++i;
    }
    if (i == code.size()) return at;
  }
  return std::string_view::npos;
}

bool IsNumber(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// 0 off, 1 on; any other number, or no number, unknown.
std::string SwitchOfState(std::string_view state) {
  // The 2 stands for a text that is not all digits and leads to the unknown word. "1" gives on,
  // "0" off, while "1A" and an empty text give unknown.
  const unsigned long number = IsNumber(state) ? LeadingNumber(state) : 2;
  return ModuleText(number == 0 ? kIdsSwitchOff : number == 1 ? kIdsSwitchOn : kIdsSwitchUnknown);
}

// "C"/"c" on, "X"/"x" off; empty for any other character.
std::string SwitchOfLetter(char letter) {
  if (letter == 'C' || letter == 'c') return ModuleText(kIdsSwitchOn);
  if (letter == 'X' || letter == 'x') return ModuleText(kIdsSwitchOff);
  return {};
}

// Removes the whole run of such letters at the end, not just one: "12cc" becomes "12". A text made
// only of them becomes empty.
std::string_view WithoutSwitchLetters(std::string_view text, std::string_view letters) {
  const std::size_t last = text.find_last_not_of(letters);
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// Puts the comma only between two filled parts, so callers can pass an empty switch word or kind.
std::string Joined(std::string text, const std::string& more) {
  if (more.empty()) return text;
  return text.empty() ? more : text + ", " + more;
}

// "_H2O-B12c" arrives with "B12c" after the code: the c means on, B selects the Aquabox text and
// "12" is the rest, which gives "Aquabox, 12, on". With nothing after the code the field itself is
// shown.
std::string WaterSource(std::string_view field, std::string_view after) {
  if (after.empty()) return std::string(field);
  // Only the lower-case letters are switch marks here: an upper-case C is
  // the conductimeter.
  const char last = after.back();
  const std::string on_off = last == 'c' ? ModuleText(kIdsSwitchOn) : last == 'x' ? ModuleText(kIdsSwitchOff) : "";
  // The switch has to be read before this line, which cuts it off. A lone "c" leaves nothing here,
  // and the result is just the switch word.
  after = WithoutSwitchLetters(after, "cx");
  std::string kind;
  if (after.empty()) {
    kind.clear();
  } else if (after.front() == 'A' || after.front() == 'B' || after.front() == 'C') {
    const unsigned id = after.front() == 'A' ? kIdsWaterAquafilter
                        : after.front() == 'B' ? kIdsWaterAquabox
                                               : kIdsWaterConductimeter;
    kind = Joined(ModuleText(id), std::string(after.substr(1)));
  } else {
    kind = std::string(after);
  }
  return Joined(kind, on_off);
}

// Shows the field with its code but without the leading mark: "_H2O 5C" gives "H2O 5, on". A last
// character that is no switch letter adds nothing.
std::string WaterSwitch(std::string_view field, std::string_view after) {
  const std::string shown(WithoutSwitchLetters(TrimmedMarks(field), "cxCX"));
  return Joined(shown, after.empty() ? std::string() : SwitchOfLetter(after.back()));
}

std::string StateAndText(std::string_view after) {
  // Only the first dash separates, so "1-2-3" gives "2-3 (on)". Without a dash, or with one side
  // blank, the text stays as it came.
  const std::size_t dash = after.find('-');
  if (dash == std::string_view::npos) return std::string(after);
  const std::string_view state = Trimmed(after.substr(0, dash));
  const std::string_view text = Trimmed(after.substr(dash + 1));
  if (state.empty() || text.empty()) return std::string(after);
  return std::string(text) + " (" + SwitchOfState(state) + ")";
}

std::string ValueOf(const Entry& entry, std::string_view field, std::string_view after) {
  switch (entry.show) {
    case Show::kText: return std::string(after);
    // The number only decides; the text is shown in full. "12 days" stays "12 days", while "0" and
    // a text without leading digits give no line.
    case Show::kNonZeroText: return LeadingNumber(after) != 0 ? std::string(after) : std::string();
    case Show::kWaterSource: return WaterSource(field, after);
    case Show::kWaterSwitch: return WaterSwitch(field, after);
    case Show::kNothing: return {};
    case Show::kPretreatment: {
      // A missing number reads as 0 and so shows as disabled; "10" gives the minutes text with 10.
      const unsigned long minutes = LeadingNumber(after);
      return minutes == 0 ? ModuleText(kIdsPretreatmentOff) : ModuleFormat(kIdsPretreatmentMinutes, minutes);
    }
    case Show::kStateAndText: return StateAndText(after);
    case Show::kInfo: return std::string(TrimmedMarks(field));
    case Show::kSwitch: return SwitchOfState(after);
  }
  return {};
}

}  // namespace

InformationLine ReadInformationField(std::string_view field) {
  field = Trimmed(field);
  if (field.empty()) return {};
  for (const Entry& entry : kEntries) {
    const std::size_t at = FindNoCase(field, entry.code);
    if (at == std::string_view::npos) continue;
    // The value follows the code where the code stands, not where a field
    // that starts with its code would have it.
    const std::string_view after = TrimmedMarks(field.substr(at + entry.code.size()));
    std::string value = ValueOf(entry, field, after);
    // The search ends here even without a line; later entries, such as the bare "_", are not tried
    // for a field whose code was already found.
    if (entry.label == 0 || value.empty()) return {};
    return {entry.label, std::move(value)};
  }
  return {};
}

}  // namespace kelo::parsers::ovo
