#include "parsers/wnh_generic/parse_data_wnh.h"

#include "parsers/wnh_generic/token_wnh.h"

namespace kelo::parsers::wnh {

CTokenPtr CParseDataWnH::Recognise(bool* need_more) const { return RecognisePacket(GetData(), GetLength(), need_more); }

void CParseDataWnH::Resynchronise() {
  const BYTE* data = GetData();
  unsigned next = 1;
  while (next < GetLength() && data[next] != static_cast<BYTE>(kBlockStart)) ++next;
  if (next >= GetLength()) {
    Clear();
  } else {
    Consume(next);
  }
}

}  // namespace kelo::parsers::wnh
