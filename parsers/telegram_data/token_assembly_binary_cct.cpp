/*
 * CutMessage orders its checks so that each byte is buffered before it is read: four bytes for the
 * mark and the length, then the whole declared length, and then the head kind that HeadSize()
 * looks at.
 */
#include "parsers/telegram_data/token_assembly_binary_cct.h"

namespace kelo::parsers {

namespace {

constexpr unsigned kLengthFieldEnd = 4;

bool StartsWithMark(const BYTE* bytes) {
  return bytes[0] == CTelegramRecord::kMarkFirst && bytes[1] == CTelegramRecord::kMarkSecond;
}

unsigned DeclaredLength(const BYTE* bytes) { return bytes[2] | (static_cast<unsigned>(bytes[3]) << 8); }

}  // namespace

unsigned CTokenAssemblyBinaryCct::CutMessage(const char* data, unsigned length) {
  const auto* bytes = reinterpret_cast<const BYTE*>(data);
  if (length < kLengthFieldEnd) return 0;
  if (!StartsWithMark(bytes)) return SkipToMark(bytes, length);
  const unsigned declared = DeclaredLength(bytes);
  if (declared < CTelegramRecord::kPlainHeadSize) return SkipToMark(bytes, length);
  if (length < declared) return 0;
  CTelegramRecord record(bytes, declared);
  // A declared length of 10 with an up-time head of 14 would make PayloadLength() wrap around in
  // the hook.
  if (declared < record.HeadSize()) return SkipToMark(bytes, length);
  BuildToken(record);
  Data().EmitNopIfEmpty();
  return declared;
}

void CTokenAssemblyBinaryCct::BuildToken(const CTelegramRecord& record) {
  if (record.HasUpTime()) {
    OnTelegramWithUpTime(record);
  } else {
    OnTelegram(record);
  }
}

unsigned CTokenAssemblyBinaryCct::SkipToMark(const BYTE* bytes, unsigned length) {
  // Starting at 1 passes over a rejected mark at the front, so the call consumes at least one
  // byte.
  for (unsigned at = 1; at + 1 < length; ++at) {
    if (StartsWithMark(bytes + at)) return at;
  }
  return bytes[length - 1] == CTelegramRecord::kMarkFirst ? length - 1 : length;
}

}  // namespace kelo::parsers
