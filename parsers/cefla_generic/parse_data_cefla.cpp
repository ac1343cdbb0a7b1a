#include "parsers/cefla_generic/parse_data_cefla.h"

#include <cstring>

#include "parsers/cefla_generic/token_cefla.h"

namespace kelo::parsers::cefla {

CTokenPtr CParseDataCefla::Recognise(bool* need_more) const { return RecogniseFrame(GetData(), GetLength(), need_more); }

bool CParseDataCefla::IsRefusedPacket(const CToken* token) const {
  // Without a token no frame begins the buffer: a short frame would have
  // been read, so a whole long one there failed its line feed or its sum.
  return token == nullptr && GetLength() >= kLongFrameLength && GetData()[0] == static_cast<BYTE>(kFrameStart);
}

void CParseDataCefla::Resynchronise() {
  const BYTE* data = GetData();
  const void* next = GetLength() > 1 ? std::memchr(data + 1, kFrameStart, GetLength() - 1) : nullptr;
  if (next == nullptr) {
    Clear();
  } else {
    Consume(static_cast<unsigned>(static_cast<const BYTE*>(next) - data));
  }
}

}  // namespace kelo::parsers::cefla
