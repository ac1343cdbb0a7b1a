/*
 * Collects values with their flags and turns them into text only when Format is called. ItemText
 * chooses one rendering for an item, in the order absent, number, day, time of day, plain text,
 * and then adds padding, colon, parentheses and indent. Format joins the item texts into lines; a
 * separator belongs to the item on its right, while ruling out depends on the flags of all items
 * together.
 */
#include "parsers/tecnogaz_rest/aura_formatter.h"

#include <cstdio>

#include "platform/atl/coledatetime.h"
#include "parsers/tecnogaz_rest/aura_values.h"
#include "parsers/tecnogaz_rest/parser_strings.h"

namespace kelo::parsers::tecnogaz {

namespace {

// One of these flags is enough to send a value through NumberText. kTrimZeros is not among them,
// so on its own it leaves a value as plain text.
constexpr unsigned kNumberFlags = CAuraFormatter::kTenths | CAuraFormatter::kHundredths | CAuraFormatter::kDecimals0 |
                                  CAuraFormatter::kDecimals1 | CAuraFormatter::kDecimals2 | CAuraFormatter::kDecimals3;
constexpr std::size_t kRuledWidth = 40;

// "134.50" becomes "134.5" and "100.0" becomes "100". A text without a decimal separator is left
// alone, or "100" would shrink to "1"; so is one with an exponent, whose zeros count. The comma is
// accepted because printf follows the locale's decimal point.
void TrimZeros(std::string& text) {
  if (text.find_first_of(".,") == std::string::npos || text.find_first_of("eE") != std::string::npos) return;
  text.erase(text.find_last_not_of('0') + 1);
  text.erase(text.find_last_not_of(".,") + 1);
}

// If several separator flags are set, the dash wins, then the widest gap.
const char* Separator(unsigned flags) {
  if (flags & CAuraFormatter::kSeparateDash) return " - ";
  if (flags & CAuraFormatter::kSeparate3) return "   ";
  if (flags & CAuraFormatter::kSeparate2) return "  ";
  if (flags & CAuraFormatter::kSeparate1) return " ";
  return "";
}

std::size_t Indent(unsigned flags) {
  if (flags & CAuraFormatter::kIndent5) return 5;
  if (flags & CAuraFormatter::kIndent4) return 4;
  if (flags & CAuraFormatter::kIndent3) return 3;
  if (flags & CAuraFormatter::kIndent2) return 2;
  return 0;
}

}  // namespace

void CAuraFormatter::AddValue(const VARIANT& value, unsigned flags) {
  items_.push_back({CComVariant(value), flags});
  combined_flags_ |= flags;
}

void CAuraFormatter::AddText(UINT id, unsigned flags) {
  AddValue(CComVariant(Text(id).c_str()), flags);
}

// Scaling always trims, even with a fixed number of decimals: 1345 with kTenths and kDecimals2
// goes through "134.50" to "134.5". Of several decimals flags the one with the fewest places wins,
// and kTenths wins over kHundredths.
std::string CAuraFormatter::NumberText(const VARIANT& value, unsigned flags) {
  std::optional<double> number = NumberOf(value);
  if (!number) return Text(kIdsDataError);
  const char* format = nullptr;
  if (flags & kDecimals0) {
    format = "%.0f";
  } else if (flags & kDecimals1) {
    format = "%.1f";
  } else if (flags & kDecimals2) {
    format = "%.2f";
  } else if (flags & kDecimals3) {
    format = "%.3f";
  }
  bool trim = (flags & kTrimZeros) != 0;
  if (flags & (kTenths | kHundredths)) {
    const bool tenths = (flags & kTenths) != 0;
    *number /= tenths ? 10.0 : 100.0;
    if (format == nullptr) format = tenths ? "%.1f" : "%.2f";
    trim = true;
  }
  if (format == nullptr) format = "%f";
  // The largest double printed with three decimals needs 309 digits and a few characters more, so
  // it fits.
  char text[400];
  std::snprintf(text, sizeof text, format, *number);
  std::string result = text;
  if (trim) TrimZeros(result);
  return result;
}

// Only a VT_DATE is accepted; a date held as text or number gives the data-error text.
std::string CAuraFormatter::DateText(const VARIANT& value, UINT format) {
  if (value.vt != VT_DATE) return Text(kIdsDataError);
  const COleDateTime date(value.date);
  if (date.GetStatus() != COleDateTime::valid) return Text(kIdsDataError);
  return std::string(date.Format(Text(format).c_str()).GetString());
}

std::string CAuraFormatter::ItemText(const Item& item) {
  const unsigned flags = item.flags;
  std::string text;
  // With kEmptyAllowed the text stays empty here, but the padding, colon, parentheses and indent
  // below still apply to it.
  if (IsAbsent(item.value)) {
    if (!(flags & kEmptyAllowed)) text = Text(kIdsDataError);
  } else if (flags & kNumberFlags) {
    text = NumberText(item.value, flags);
  } else if (flags & kDay) {
    text = DateText(item.value, kIdsDateFormat);
  } else if (flags & kTimeOfDay) {
    text = DateText(item.value, kIdsTimeFormat);
  } else {
    text = TextOf(item.value);
  }
  if ((flags & kPad3) && text.size() < 3) text.insert(0, 3 - text.size(), ' ');
  if (flags & kColon) text += ':';
  if (flags & kParentheses) text = "(" + text + ")";
  // The indent goes in last so that it stands outside the parentheses and is not counted by the
  // padding.
  text.insert(0, Indent(flags), ' ');
  return text;
}

std::string CAuraFormatter::Format() const {
  std::string output;
  std::string line;
  // Only the last line is ruled out.
  auto finish_line = [&](bool last) {
    // Nothing is written for an empty line, so kNewLine on the first item gives no blank line at
    // the top.
    if (line.empty()) return;
    if (last && (combined_flags_ & kRuleOut)) {
      line += ' ';
      // A last line of 10 characters gets a space and 29 dashes, 40 in all; one of 40 or more gets
      // only the space.
      if (line.size() < kRuledWidth) line.append(kRuledWidth - line.size(), '-');
    }
    if (!output.empty()) output += '\n';
    output += line;
    line.clear();
  };
  for (const Item& item : items_) {
    if (item.flags & kNewLine) finish_line(false);
    const std::string text = ItemText(item);
    // An empty text brings no separator, so it leaves no double gap, and a line never starts with
    // one.
    if (!line.empty() && !text.empty()) line += Separator(item.flags);
    line += text;
  }
  finish_line(true);
  return output;
}

}  // namespace kelo::parsers::tecnogaz
