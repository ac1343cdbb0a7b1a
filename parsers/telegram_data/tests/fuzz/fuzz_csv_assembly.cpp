// Fuzz target of the CSV assembly through the framework's parse data. The
// first byte picks the character sets (bit 0: the semicolon sets without
// quotes and escapes) and the size of the pieces the rest arrives in; after
// each piece every token is taken.
// Caps: no call of NextToken returns without progress (a token came, or
// what is left holds no line end), the buffer never holds more than
// kMaxBufferedBytes, and no more tokens come out than bytes went in (each
// line end gives one token at most, an empty line one). Memory: the
// buffer's bound plus one line's fields.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "parsers/framework/parse_data.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/telegram_data/token_assembly_csv.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::parsers::CParseDataExt;
using kelo::parsers::CTokenAssemblyCsv;
using kelo::parsers::CTokenPtr;
using kelo::parsers::CTokenValueText;

namespace {

using kelo::sys::testing::Require;

// Adds every field as a text value, so that each line's token carries them.
class CFieldsAssembly : public CTokenAssemblyCsv {
 protected:
  void OnFields(const Fields& fields) override {
    for (const std::string& field : fields) Data().AddValue(CTokenValueText(field.c_str()), 0);
  }
};

bool HoldsLineEnd(const BYTE* data, unsigned length) {
  return std::memchr(data, '\n', length) != nullptr || std::memchr(data, '\r', length) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool semicolons = (data[0] & 1) != 0;
  const std::size_t piece = ((data[0] >> 1) % 61) + 1;
  data += 1;
  size -= 1;
  CManagedObjectPtr<CFieldsAssembly> assembly = MakeManaged<CFieldsAssembly>();
  if (semicolons) assembly->SetSeparators(";", "", "");
  CManagedObjectPtr<CParseDataExt> parse = MakeManaged<CParseDataExt>(assembly.Get(), nullptr);
  std::size_t tokens = 0;
  for (std::size_t done = 0; done < size; done += piece) {
    const std::size_t n = size - done < piece ? size - done : piece;
    Require(parse->Append(data + done, static_cast<unsigned>(n)));
    Require(parse->GetLength() <= kelo::parsers::kMaxBufferedBytes);
    for (;;) {
      CTokenPtr token = parse->NextToken(nullptr);
      if (!token) {
        const unsigned left = parse->GetLength();
        // A lone CR or LF at the end may wait for the other half of its pair.
        Require(left == 0 || !HoldsLineEnd(parse->GetData(), left > 1 ? left - 1 : 0));
        break;
      }
      Require(++tokens <= done + n);
    }
  }
  return 0;
}
