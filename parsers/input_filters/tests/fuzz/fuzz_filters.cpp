// Fuzz target: arbitrary bytes through every printer-stream filter, alone
// and chained, in pieces of varying size. Nothing may crash, no filter may
// hand on more than its four bytes, and the buffer stays bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "parsers/framework/parse_data.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/input_filters/parse_filter_esc.h"
#include "parsers/input_filters/parse_filter_printer.h"
#include "parsers/input_filters/parse_filter_remove.h"
#include "parsers/input_filters/parse_filter_sequence.h"
#include "parsers/input_filters/parse_filter_unicode.h"
#include "parsers/input_filters/parse_filter_utf8.h"

using kelo::corelib::CManagedObjectPtr;

using kelo::parsers::CParseDataExt;
using kelo::parsers::CParseFilter;
using kelo::parsers::CParseFilterAscii;
using kelo::parsers::CParseFilterEsc;
using kelo::parsers::CParseFilterPrinter;
using kelo::parsers::CParseFilterRemove;
using kelo::parsers::CParseFilterSequence;
using kelo::parsers::CParseFilterUnicode;
using kelo::parsers::CParseFilterUtf8;
using kelo::parsers::PrinterCodeAction;

namespace {

CParseFilter* Printer(CParseFilter* inner) {
  auto* printer = new CParseFilterPrinter(inner);
  printer->AddCode('\n', 0, PrinterCodeAction::kKeepByte, 0);
  printer->AddCode('\r', 0, PrinterCodeAction::kKeepByte, 0);
  printer->AddCode('\x08', 3, PrinterCodeAction::kErase, 0);
  printer->AddCode('\x0E', 0, PrinterCodeAction::kKeepByte | PrinterCodeAction::kReplace, '~');
  printer->AddSequence('\x1B', '@', 0, 0, 0);
  printer->AddSequence('\x1B', 'J', 1, 0, 0);
  printer->AddSequence('\x1C', '.', 0, 0, 0);
  return printer;
}

// The chain the first byte chooses.
CParseFilter* Chain(std::uint8_t choice) {
  switch (choice % 4) {
    case 0: return new CParseFilterRemove('\0', new CParseFilterUnicode());
    case 1: return Printer(new CParseFilterSequence('\xA1', '\xE6', '\xB0'));
    case 2: return new CParseFilterAscii(new CParseFilterEsc(CParseFilterEsc::kExtendedCommands, new CParseFilterUtf8()));
    default: return new CParseFilterSequence("\x11\x12", "\r", "~", new CParseFilterEsc(0, Printer(nullptr)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  CManagedObjectPtr<CParseFilter> chain(Chain(data[0]));
  for (std::size_t i = 1; i < size; ++i) {
    char scratch[4] = {static_cast<char>(data[i]), 0, 0, 0};
    if (chain->Run(scratch) > 4) std::abort();
  }
  CManagedObjectPtr<CParseDataExt> parse(new CParseDataExt(nullptr, Chain(data[0])));
  std::size_t piece = (data[0] >> 2) % 13 + 1;
  for (std::size_t done = 1; done < size; done += piece) {
    std::size_t n = size - done < piece ? size - done : piece;
    parse->Append(data + done, static_cast<unsigned>(n));
    if (parse->GetLength() > kelo::parsers::kMaxBufferedBytes) std::abort();
  }
  return 0;
}
