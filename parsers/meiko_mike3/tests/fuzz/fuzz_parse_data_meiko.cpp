// Fuzz target of the Mike3 parse data on its own: the input arrives in
// pieces of the size its first byte gives, and after each piece every
// record is read.
// Caps: a token takes at least a whole record; a call without a token
// leaves less than a record and the one after it (what realigning waits
// for); the buffer never holds more than its bound; no more tokens come out
// than records went in.
#include <cstddef>
#include <cstdint>

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/meiko_mike3/parse_data_meiko.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::parsers::CTokenPtr;

using kelo::parsers::mike3::CParseDataMeiko;
using kelo::sys::testing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t piece = (data[0] % 101) + 1;
  data += 1;
  size -= 1;
  CManagedObjectPtr<CParseDataMeiko> meiko = MakeManaged<CParseDataMeiko>();
  std::size_t tokens = 0;
  for (std::size_t done = 0; done < size; done += piece) {
    const std::size_t n = size - done < piece ? size - done : piece;
    Require(meiko->Append(data + done, static_cast<unsigned>(n)));
    Require(meiko->GetLength() <= kelo::parsers::kMaxBufferedBytes);
    for (;;) {
      const unsigned before = meiko->GetLength();
      CTokenPtr token = meiko->NextToken(nullptr);
      if (!token) {
        Require(meiko->GetLength() < 2 * CParseDataMeiko::kRecordSize);
        break;
      }
      Require(meiko->GetLength() + CParseDataMeiko::kRecordSize <= before);
      Require(++tokens <= (done + n) / CParseDataMeiko::kRecordSize);
    }
  }
  return 0;
}
