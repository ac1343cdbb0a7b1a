// For the fuzz targets of the telegram-record cutter under a vendor's
// hooks: the input after its first byte goes through the framework's parse
// data in pieces of 1 to 97 bytes (the first byte says which), every token
// taken after each piece.
// Caps: no call of NextToken returns without progress (a token came, or
// what is left cannot be cut yet: fewer than four bytes, or one record
// whose declared length is not all there), the buffer never holds more
// than kMaxBufferedBytes, the hooks queue no more than one record's tokens,
// and no more tokens come out than records (of six bytes at least) went in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "parsers/framework/parse_data.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/telegram_data/telegram_record.h"
#include "platform/sys/testing/fuzz_check.h"

namespace kelo::parsers::testing {

// What the cutter may leave: a partial head, or one record still coming.
inline bool CannotBeCutYet(const BYTE* bytes, unsigned length) {
  if (length < 4) return true;
  if (bytes[0] != CTelegramRecord::kMarkFirst || bytes[1] != CTelegramRecord::kMarkSecond) return false;
  const unsigned declared = bytes[2] | (static_cast<unsigned>(bytes[3]) << 8);
  return declared >= CTelegramRecord::kPlainHeadSize && length < declared;
}

template <class TAssembly>
void FuzzTelegramCutter(const std::uint8_t* data, std::size_t size) {
  using kelo::sys::testing::Require;
  if (size < 1) return;
  const std::size_t piece = (data[0] % 97) + 1;
  data += 1;
  size -= 1;
  kelo::corelib::CManagedObjectPtr<TAssembly> assembly = kelo::corelib::MakeManaged<TAssembly>();
  kelo::corelib::CManagedObjectPtr<CParseDataExt> parse = kelo::corelib::MakeManaged<CParseDataExt>(assembly.Get(), nullptr);
  std::size_t tokens = 0;
  for (std::size_t done = 0; done < size; done += piece) {
    const std::size_t n = size - done < piece ? size - done : piece;
    Require(parse->Append(data + done, static_cast<unsigned>(n)));
    Require(parse->GetLength() <= kMaxBufferedBytes);
    for (;;) {
      CTokenPtr token = parse->NextToken(nullptr);
      Require(assembly->Data().GetQueuedCount() <= 1);
      if (!token) {
        Require(CannotBeCutYet(parse->GetData(), parse->GetLength()));
        break;
      }
      Require(++tokens <= (done + n) / CTelegramRecord::kPlainHeadSize);
    }
  }
}

}  // namespace kelo::parsers::testing
