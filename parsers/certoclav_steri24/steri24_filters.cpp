// The Steri24's input filters, chosen by the device subtype.
#include "parsers/certoclav_steri24/certoclav_steri24_family.h"
#include "parsers/framework/parse_filter_utf8.h"
#include "parsers/input_filters/parse_filter_printer.h"
#include "parsers/input_filters/parse_filter_sequence.h"

namespace kelo::parsers::certoclav {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// The printer's private graphics run from 0xA1 to 0xE6: the degree sign.
constexpr char kGraphicsStart = '\xA1';
constexpr char kGraphicsEnd = '\xE6';
constexpr char kDegreeSign = '\xB0';
constexpr char kEsc = 0x1B;
constexpr char kFs = 0x1C;
constexpr int kKeep = static_cast<int>(PrinterCodeAction::kKeepByte);

// count tells how many parameter bytes belong to the code and leave the text with it.
struct PrinterCode {
  char first;
  char second;  // 0: a one-byte code
  char count;
  int flags;
};

// Only the two line ends carry kKeep, since later steps need them to tell lines apart; with flags
// 0 a code is dropped.
constexpr PrinterCode kPrinterCodes[] = {
    {'\n', 0, 0, kKeep},  {'\r', 0, 0, kKeep},  {'\xF0', 0, 0, 0},   {kEsc, 0x40, 0, 0}, {kEsc, 0x36, 0, 0},
    {kEsc, 0x37, 0, 0},   {kEsc, 0x38, 0, 0},   {kEsc, 0x4A, 1, 0},  {kEsc, 0x57, 1, 0}, {kEsc, 0x6C, 1, 0},
    {kFs, 0x2E, 0, 0},
};

// The graphics filter is given to the printer filter, and the caller gets the printer filter as
// the head of the pair.
CManagedObjectPtr<CParseFilter> MakePrinterFilters() {
  auto graphics = MakeManaged<CParseFilterSequence>(kGraphicsStart, kGraphicsEnd, kDegreeSign);
  auto printer = MakeManaged<CParseFilterPrinter>(graphics);
  for (const PrinterCode& code : kPrinterCodes) {
    // The zero second byte decides the call: 0xF0 is added alone, kFs with 0x2E as a sequence.
    if (code.second == 0) {
      printer->AddCode(code.first, code.count, code.flags, 0);
    } else {
      printer->AddSequence(code.first, code.second, code.count, code.flags, 0);
    }
  }
  return printer;
}

}  // namespace

// Every subtype other than the printer's, including an unknown one, gets the UTF-8 filter. Each
// call makes new filters, so parsers share none.
CManagedObjectPtr<CParseFilter> Steri24Family::Filters(LONG subtype) {
  if (subtype == kSubtypePrinter) return MakePrinterFilters();
  return MakeManaged<CParseFilterUtf8Ext2>();
}

}  // namespace kelo::parsers::certoclav
