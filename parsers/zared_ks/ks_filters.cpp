#include "parsers/zared_ks/ks_filters.h"

#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/input_filters/parse_filter_printer.h"

namespace kelo::parsers::zared_ks {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr char kDle = 0x10;
constexpr char kEsc = 0x1B;
constexpr char kGs = 0x1D;

struct PrinterSequence {
  char first;
  char second;
  char parameter_bytes;
};

// Status requests (DLE EOT, DLE ENQ), initialise, colour, code table and
// printer id: none of them prints anything.
constexpr PrinterSequence kSequences[] = {
    {kDle, 4, 1}, {kDle, 5, 1}, {kEsc, '@', 0}, {kEsc, 'r', 1}, {kEsc, 't', 1}, {kGs, 'I', 1},
};

// Line ends complete a code, so that the bytes held back before them are
// handed on with the line.
constexpr char kLineEnds[] = {'\n', '\r'};

// Drops 0x00-0x1E and 0x7F; CR, LF and 0x1F pass.
constexpr int kControlsBelowUnitSeparator = 1;

}  // namespace

CManagedObjectPtr<CParseFilter> MakeKsFilters() {
  auto oem = MakeManaged<CParseFilterAscii>();
  auto printer = MakeManaged<CParseFilterPrinter>(oem.Get());
  for (char end : kLineEnds) printer->AddCode(end, 0, PrinterCodeAction::kKeepByte, 0);
  for (const PrinterSequence& s : kSequences) printer->AddSequence(s.first, s.second, s.parameter_bytes, 0, 0);
  // The control filter sees every byte of the bursts the printer filter
  // hands on, as the chain passes them.
  return MakeManaged<CParseFilterCtrl>(kControlsBelowUnitSeparator, printer.Get());
}

}  // namespace kelo::parsers::zared_ks
