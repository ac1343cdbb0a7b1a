/*
 * Holds the two tables for reading a receipt: the printer codes to be taken out of the input, and
 * the patterns that give the remaining lines their ids. AddPrinterCodes serves both
 * CComParserFaroRegEx and FaroRegExFamily, so an entry changed here reaches both.
 */
#include "parsers/faro_regex/faro_expressions.h"

#include "parsers/input_filters/parse_filter_printer.h"

namespace kelo::parsers::faro {

namespace {

// Digits are matched with \d*, so the separators decide which row takes a line: "12/345 ( 6 )" is
// a counter by its brackets and gives 345. kOtherLine matches whatever is left and must stay last.
constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {"^\\s*(?:SN)\\s*:\\s*(.*)$", kSerialLine},
    {"^\\s*(?:Program)\\s*:.*$", kProgramLine},
    {"^\\s*(?:Cycle\\s*nr\\s*\\.).*$", kCycleNumberLine},
    {"^\\s*\\d*/(\\d*)\\s*\\(\\s*\\d*\\s*\\).*$", kCounterLine},
    {"^\\s*(?:Start)\\s*:.*$", kStartLine},
    {"^\\s*(?:END)\\s*:.*$", kEndLine},
    {"^\\s*(\\d*/\\d*/\\d*)\\s*(\\d*:\\d*:\\d*).*$", kDateTimeLine},
    {"^\\s*\\d*\\.\\d*\\s*\\d*\\.\\d*\\s*(\\d*:\\d*:\\d*).*$", kSampleLine},
    {"^\\s*(\\d*:\\d*:\\d*).*$", kTimeLine},
    {"^\\s*(?:OK).*$", kOkLine},
    {"^\\s*-{20}.*$", kRuleLine},
    {"^.*$", kOtherLine},
};

constexpr char kEsc = 0x1B;
constexpr char kGs = 0x1D;

// count is the number of parameter bytes that follow the code and go with it. As 0 in second marks
// a one-byte code, a sequence whose second byte is 0x00 cannot be entered.
struct PrinterCode {
  char first;
  char second;  // 0: a one-byte code
  char count;
  int flags;
};

constexpr int kErase = static_cast<int>(PrinterCodeAction::kErase);
// Set for LF and CR, which must stay in the text because the lines are cut at them.
constexpr int kKeep = static_cast<int>(PrinterCodeAction::kKeepByte);

// In the order they are entered. ESC 'W' (the print area of page mode)
// carries eight parameter bytes: more would swallow the printout's text.
constexpr PrinterCode kPrinterCodes[] = {
    {0x00, 0, 0, 0},     {0x01, 0, 0, 0},     {0x02, 0, 0, 0},      {0x03, 0, 0, 0},     {0x04, 0, 0, 0},
    {0x07, 0, 0, 0},     {0x0A, 0, 0, kKeep}, {0x0B, 0, 1, kErase}, {0x0D, 0, 0, kKeep}, {0x0F, 0, 0, 0},
    {0x11, 0, 0, 0},     {kEsc, 0x02, 0, 0},  {kEsc, 0x03, 0, 0},   {kEsc, '#', 1, 0},   {kEsc, '0', 0, 0},
    {kEsc, '@', 0, 0},   {kEsc, 'A', 2, 0},   {kEsc, 'M', 2, kErase}, {kEsc, 'N', 0, 0}, {kEsc, 'Q', 0, 0},
    {kEsc, 'R', 0, 0},   {kEsc, 'W', 8, 0},   {kEsc, 'a', 2, kErase}, {kEsc, 'c', 5, 0}, {kEsc, 'm', 0, 0},
    {kEsc, 'q', 0, 0},   {kEsc, 's', 1, 0},   {kEsc, 'v', 0, 0},    {kEsc, '\xFA', 2, 0}, {kGs, '$', 1, 0},
    {kGs, 'I', 1, 0},    {kGs, 'U', 0, 0},    {kGs, 'W', 1, 0},     {kGs, '\xF6', 2, 0},
};

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> Expressions() { return kRows; }

void AddPrinterCodes(CParseFilterPrinter& filter) {
  for (const PrinterCode& code : kPrinterCodes) {
    // {0x0D, 0, 0, kKeep} goes in as a single byte, {kEsc, 'W', 8, 0} as a pair with eight
    // parameter bytes.
    if (code.second == 0) {
      filter.AddCode(code.first, code.count, code.flags, 0);
    } else {
      filter.AddSequence(code.first, code.second, code.count, code.flags, 0);
    }
  }
}

}  // namespace kelo::parsers::faro
