// Fuzz target: arbitrary bytes through the parser's PutData in pieces of
// varying size, with timer ticks and time passing between them. Nothing may
// crash, every call must answer, and the parser's buffer stays bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/com/com_object.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/quorvane_regex/com_parser_quorvane_regex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first byte chooses the piece size, the second how long each tick
  // waits (up to beyond the recording time-out).
  std::size_t piece = (data[0] % 31) + 1;
  ULONGLONG wait = static_cast<ULONGLONG>(data[1]) * 1000;
  data += 2;
  size -= 2;
  kelo::parsers::testing::CTestHost host;
  CComPtr<CComParserQuorvaneRegExObject> object = MakeComObject<CComParserQuorvaneRegExObject>();
  CComPtr<IParser> parser;
  if (!object || FAILED(object->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&parser)))) std::abort();
  if (FAILED(host.Attach(parser.Get()))) std::abort();
  object->GetParser().GetLog().SetSink([](const std::string&) {});
  for (std::size_t done = 0; done < size; done += piece) {
    std::size_t n = size - done < piece ? size - done : piece;
    HRESULT fed = host.Feed(std::string(reinterpret_cast<const char*>(data + done), n));
    if (fed != S_OK && fed != E_FAIL) std::abort();
    host.Clock().Advance(wait);
    host.Tick();
    CParseData* parse = object->GetParser().GetParseData();
    if (parse == nullptr || parse->GetLength() > kelo::parsers::kMaxBufferedBytes) std::abort();
  }
  host.Detach();
  return 0;
}
