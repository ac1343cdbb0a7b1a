// The fuzz target of a parser: arbitrary bytes through the parser's PutData
// in pieces of varying size, with timer ticks and time passing between them
// (past the time-outs as well). Nothing may crash, every call must answer,
// a call never leaves more buffered than was there plus what it was given,
// and the buffer stays bounded.
//
// A parser whose input filters hold bytes back (until a printer code
// completes) or widen them (UTF-16 into UTF-8) hands a call's buffer more
// than the call gave; for it `growth` bounds the buffer by what all calls
// gave so far, that many times over, instead.
//
// A family whose cutter decides every packet that can be decided may name
// a smaller bound for what a call leaves buffered (`left_at_most`): a
// buffer above it means a call that did not make the progress it could.
//
// `describe`, when given, writes into the host's device storage what the
// device module would before the parser is attached (a variant, say).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/com/com_object.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/testing/test_host.h"

namespace kelo::parsers::testing {

template <class TObject>
int FuzzPutData(const std::uint8_t* data, std::size_t size, std::size_t growth = 0,
                std::size_t left_at_most = kMaxBufferedBytes, const DevicePreparer& describe = {}) {
  if (size < 2) return 0;
  // The first byte chooses the piece size, the second how long each tick
  // waits.
  const std::size_t piece = (data[0] % 61) + 1;
  const ULONGLONG wait = static_cast<ULONGLONG>(data[1]) * 500;
  data += 2;
  size -= 2;
  CTestHost host;
  if (describe) describe(host);
  CComPtr<TObject> object = MakeComObject<TObject>();
  CComPtr<IParser> parser;
  if (!object || FAILED(object->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&parser)))) std::abort();
  if (FAILED(host.Attach(parser.Get()))) std::abort();
  object->GetParser().GetLog().SetSink([](const std::string&) {});
  for (std::size_t done = 0; done < size; done += piece) {
    const std::size_t n = size - done < piece ? size - done : piece;
    CParseData* parse = object->GetParser().GetParseData();
    if (parse == nullptr) std::abort();
    const std::size_t before = parse->GetLength();
    const HRESULT fed = host.Feed(std::string(reinterpret_cast<const char*>(data + done), n));
    if (fed != S_OK && fed != E_FAIL) std::abort();
    const std::size_t bound = growth == 0 ? before + n : (done + n) * growth;
    if (parse->GetLength() > bound || parse->GetLength() > kMaxBufferedBytes) std::abort();
    if (parse->GetLength() > left_at_most) std::abort();
    host.Clock().Advance(wait);
    host.Tick();
  }
  host.Detach();
  return 0;
}

}  // namespace kelo::parsers::testing
