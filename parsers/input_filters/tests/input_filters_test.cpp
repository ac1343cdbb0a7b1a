// The printer-stream input filters byte by byte, as chains, and through the
// parse data cut at every point.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "parsers/framework/parse_data.h"
#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/input_filters/parse_filter_esc.h"
#include "parsers/input_filters/parse_filter_printer.h"
#include "parsers/input_filters/parse_filter_remove.h"
#include "parsers/input_filters/parse_filter_sequence.h"
#include "parsers/input_filters/parse_filter_unicode.h"
#include "parsers/input_filters/parse_filter_utf8.h"

using kelo::parsers::CParseDataExt;
using kelo::parsers::CParseFilter;
using kelo::parsers::CParseFilterAscii;
using kelo::parsers::CParseFilterCtrl;
using kelo::parsers::CParseFilterEsc;
using kelo::parsers::CParseFilterPrinter;
using kelo::parsers::CParseFilterRemove;
using kelo::parsers::CParseFilterSequence;
using kelo::parsers::CParseFilterUnicode;
using kelo::parsers::CParseFilterUtf8;
using kelo::parsers::PrinterCodeAction;

namespace {

using Chain = std::function<CParseFilter*()>;
using kelo::corelib::CManagedObjectPtr;

// What the chain hands to the parse buffer for the bytes, one at a time.
std::string RunByteByByte(CParseFilter* chain, const std::string& input) {
  CManagedObjectPtr<CParseFilter> hold(chain);
  std::string out;
  for (char byte : input) {
    char scratch[4] = {byte, 0, 0, 0};
    unsigned char count = chain->Run(scratch);
    out.append(scratch, count);
  }
  return out;
}

CParseFilter* Printer() {
  auto* printer = new CParseFilterPrinter();
  printer->AddCode('\n', 0, PrinterCodeAction::kKeepByte, 0);
  printer->AddCode('\r', 0, PrinterCodeAction::kKeepByte, 0);
  printer->AddCode('\x08', 2, PrinterCodeAction::kErase, 0);
  printer->AddCode('\x0E', 0, PrinterCodeAction::kKeepByte | PrinterCodeAction::kReplace, '~');
  printer->AddSequence('\x1B', '@', 0, 0, 0);
  printer->AddSequence('\x1B', 'J', 1, 0, 0);
  return printer;
}

struct Case {
  const char* name;
  Chain chain;
  std::string input;
  std::string expected;
};

void ExpectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(RunByteByByte(c.chain(), c.input), c.expected) << c.name;
}

TEST(InputFilterTest, SequenceRemoveAndAscii) {
  ExpectCases({
      {"sequence with replacement", [] { return new CParseFilterSequence('\xA1', '\xE6', '\xB0'); },
       "12\xA1xy\xE6" "C", "12\xB0" "C"},
      {"sequence without replacement", [] { return new CParseFilterSequence('\xA1', '\xE6'); },
       "12\xA1xy\xE6" "C", "12C"},
      {"a start inside a sequence is dropped", [] { return new CParseFilterSequence('\xA1', '\xE6', '\xB0'); },
       "\xA1x\xA1y\xE6z", "\xB0z"},
      {"sets from texts", [] { return new CParseFilterSequence("\x11\x12", "\r", "~"); },
       "a\x11junk\rb\x12more\rc", "a~b~c"},
      {"remove", [] { return new CParseFilterRemove('\0'); }, std::string("a\0b\0", 4), "ab"},
      {"OEM 850 to Windows-1252", [] { return new CParseFilterAscii(); }, "\x84\x94\x81\xE1\xF8\xA7\x9C" "A",
       "\xE4\xF6\xFC\xDF\xB0\xBA\xA3" "A"},
  });
}

TEST(InputFilterTest, PrinterHoldsTextAndDropsItsCodes) {
  ExpectCases({
      {"two held bytes wait", Printer, "AB", ""},
      {"a kept code hands on the held bytes", Printer, "ABC\r", "ABC\r"},
      {"four held bytes go on", Printer, "ABCD", "ABCD"},
      {"a sequence hands on and is dropped", Printer, "AB\x1B@", "AB"},
      {"a parameter byte is skipped", Printer, "\x1BJxAB\n", "AB\n"},
      {"an erase takes back two", Printer, "AB\x08" "C\n", "C\n"},
      {"an erase takes back what there is", Printer, "A\x08" "C\n", "C\n"},
      {"an unknown command swallows no text", Printer, "\x1BQtext\n", "text\n"},
      {"more than four bytes reach the buffer in turns", Printer, "ABC\x0E\n", "ABC\x0E~\n"},
  });
}

// A filter after the printer sees every byte of the burst the printer hands
// on, as it would see them one at a time.
TEST(InputFilterTest, AFilterAfterThePrinterSeesEveryByteOfItsBurst) {
  auto printer_then_controls = [] { return new CParseFilterCtrl(1, Printer()); };
  ExpectCases({
      {"a tab inside four held bytes", printer_then_controls, "A\tBC", "ABC"},
      {"a delete before a kept code", printer_then_controls, "AB\x7F\r", "AB\r"},
      {"plain text", printer_then_controls, "ABCD", "ABCD"},
  });
}

TEST(InputFilterTest, UnicodeAndUtf8) {
  ExpectCases({
      {"UTF-16 with zero units removed", [] { return new CParseFilterRemove('\0', new CParseFilterUnicode()); },
       std::string("\x41\x00\x00\x00\xE4\x00", 6), "A\xC3\xA4"},
      {"a lone surrogate", [] { return new CParseFilterUnicode(); }, std::string("\x00\xD8", 2), "\xEF\xBF\xBD"},
      {"UTF-8 pairs", [] { return new CParseFilterUtf8(); }, "\xC3\xA4\xC2\xA0\xC2\xB0", "\xE4 \xB0"},
      {"a pair that is none", [] { return new CParseFilterUtf8(); }, "\xC3" "A", "?"},
      {"a new lead replaces the old", [] { return new CParseFilterUtf8(); }, "\xC3\xC3\xA9", "\xE9"},
      {"longer sequences pass", [] { return new CParseFilterUtf8(); }, "\xE2\x82\xAC", "\xE2\x82\xAC"},
  });
}

TEST(InputFilterTest, EscapeCommands) {
  auto plain = [] { return new CParseFilterEsc(); };
  auto extended = [] { return new CParseFilterEsc(CParseFilterEsc::kExtendedCommands); };
  ExpectCases({
      {"no parameters", plain, "\x1B@X", "X"},
      {"four parameters", plain, "\x1B(abcdX", "X"},
      {"R without options", plain, "\x1BR\x01" "abcdefg", "abcdefg"},
      {"an unknown command swallows no text", plain, "\x1B" "Atext\x1B@X", "textX"},
      {"h is unknown without options", plain, "\x1Bhabc", "abc"},
      {"a high command byte is unknown", plain, "\x1B\x9Fz", "z"},
      {"R 1 with options", extended, "\x1BR\x01" "abcdefg", "fg"},
      {"h with options", extended, "\x1BhabcX", "X"},
  });
  // A chain's state lasts over its transmissions; Reset returns to text.
  CManagedObjectPtr<CParseFilterEsc> esc(new CParseFilterEsc());
  char scratch[4] = {'\x1B'};
  esc->Run(scratch);
  esc->Reset();
  scratch[0] = 'Q';
  EXPECT_EQ(esc->Run(scratch), 1);
}

// Every filter keeps its state between receptions: the buffer is the same
// however the stream is cut, and whether the chain takes the bytes one at a
// time or in runs.
TEST(InputFilterTest, TheBufferIsTheSameWhereverTheStreamIsCut) {
  std::string utf16;
  for (char16_t unit : std::u16string(u"Ma\u00DFe 12\u00B0C \u20AC\r\n")) {
    utf16.push_back(static_cast<char>(unit & 0xFF));
    utf16.push_back(static_cast<char>(unit >> 8));
  }
  std::vector<Case> cases = {
      {"UTF-16", [] { return new CParseFilterRemove('\0', new CParseFilterUnicode()); }, utf16,
       "Ma\xC3\x9F" "e 12\xC2\xB0" "C \xE2\x82\xAC\r\n"},
      {"UTF-8, escapes and sequences",
       [] {
         auto* utf8 = new CParseFilterUtf8();
         auto* esc = new CParseFilterEsc(CParseFilterEsc::kExtendedCommands, utf8);
         return new CParseFilterSequence('\x11', '\r', '~', esc);
       },
       "\x1B@Ma\xC3\x9F" "e 12\xC2\xB0" "C\x1BR\x01zzzzzok\r\n\x1Bhxyz\x11skip\rend\n",
       "Ma\xDF" "e 12\xB0" "Cok\r\n~end\n"},
      {"printer", Printer, "AB\x1BJxC\x08\x1BQtext\r\nD", "ABtext\r\n"},
  };
  for (const Case& c : cases) {
    auto buffered = [&](std::size_t split) {
      CManagedObjectPtr<CParseDataExt> data(new CParseDataExt(nullptr, c.chain()));
      const auto* bytes = reinterpret_cast<const BYTE*>(c.input.data());
      data->Append(bytes, static_cast<unsigned>(split));
      data->Append(bytes + split, static_cast<unsigned>(c.input.size() - split));
      return std::string(reinterpret_cast<const char*>(data->GetData()), data->GetLength());
    };
    std::string whole = buffered(c.input.size());
    EXPECT_EQ(whole, c.expected) << c.name;
    // The parse data runs single-byte chains over whole runs: the same as
    // one byte at a time through the chain.
    EXPECT_EQ(whole, RunByteByByte(c.chain(), c.input)) << c.name;
    for (std::size_t split = 0; split < c.input.size(); ++split) ASSERT_EQ(buffered(split), whole) << c.name << split;
  }
}

}  // namespace
