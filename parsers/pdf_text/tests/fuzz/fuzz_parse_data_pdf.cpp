// Fuzz target of the PDF text input: the input, after its first byte, is a
// report cut into Base64 pieces of the size that byte chooses (each piece
// encoded on its own, as a device sends them), or, with the byte's top bit
// set, taken as Base64 text itself, so that pieces that are no Base64 reach
// the reader as well. The text of every piece is taken after it.
// Caps: what stays held never passes the bound (here 64 KiB, so that the
// drop at the bound is reached), a call that emits no line lets go of no
// byte, a call that emits lines shrinks what is held, and no more lines come
// out than two per byte that went in.
// Memory cap: the held bytes' bound plus one piece and its lines, well
// under 1 MiB beyond libFuzzer's own.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/corelib/text/base64.h"
#include "parsers/framework/token_helper.h"
#include "parsers/pdf_text/parse_data_pdf.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::parsers::CTokenHelper;

namespace {

using kelo::sys::testing::Require;

constexpr std::size_t kBound = 64u << 10;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool raw = (data[0] & 0x80) != 0;
  const std::size_t piece = (data[0] & 0x7F) + 1;
  ++data;
  --size;
  kelo::parsers::CParseDataPdf pdf(kBound);
  kelo::parsers::CParserLog log;
  log.SetSink([](const std::string&) {});
  pdf.SetLog(&log);
  CTokenHelper tokens;
  std::size_t lines = 0;
  for (std::size_t done = 0; done < size; done += piece) {
    const std::size_t n = size - done < piece ? size - done : piece;
    std::string text = raw ? std::string(reinterpret_cast<const char*>(data + done), n)
                           : kelo::corelib::CBase64::Encode(data + done, n);
    const unsigned before = pdf.GetLength();
    const bool appended = pdf.Append(reinterpret_cast<const BYTE*>(text.data()), static_cast<unsigned>(text.size()));
    Require(pdf.GetLength() <= kBound);
    Require(raw || appended);
    if (!appended) Require(pdf.GetLength() == before);
    const unsigned held = pdf.GetLength();
    pdf.ExtractText(&tokens);
    std::size_t emitted = 0;
    while (tokens.PopToken()) ++emitted;
    Require(emitted == 0 ? pdf.GetLength() == held : pdf.GetLength() < held);
    lines += emitted;
    Require(lines <= 2 * (done + n));
  }
  return 0;
}
