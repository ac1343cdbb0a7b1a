#include "parsers/mocom_generic/parse_data_mc.h"

#include <algorithm>

#include "parsers/mocom_generic/token_mc.h"

namespace kelo::parsers::mocom {

CTokenPtr CParseDataMc::Recognise(bool* need_more) const { return RecogniseFrame(GetData(), GetLength(), need_more); }

bool CParseDataMc::IsRefusedPacket(const CToken* token) const {
  // Without a token no frame begins the buffer: one that begins there and
  // is whole failed its line end or its check sum.
  return token == nullptr && GetLength() >= kFrameLength && GetData()[0] == static_cast<BYTE>(kFrameStart);
}

void CParseDataMc::Resynchronise() {
  if (GetLength() <= 1) {
    Clear();
    return;
  }
  const BYTE* begin = GetData();
  const BYTE* end = begin + GetLength();
  const BYTE* start = std::find(begin + 1, end, static_cast<BYTE>(kFrameStart));
  if (start == end) {
    Clear();
  } else {
    Consume(static_cast<unsigned>(start - begin));
  }
}

}  // namespace kelo::parsers::mocom
