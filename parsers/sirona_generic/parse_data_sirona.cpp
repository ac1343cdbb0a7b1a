#include "parsers/sirona_generic/parse_data_sirona.h"

#include "parsers/sirona_generic/token_sirona.h"

namespace kelo::parsers::sirona {

CTokenPtr CParseDataSirona::Recognise(bool* need_more) const {
  return RecogniseRecord(GetData(), GetLength(), need_more);
}

void CParseDataSirona::Resynchronise() {
  const BYTE* data = GetData();
  const unsigned length = GetLength();
  unsigned next = 1;
  while (next + 1 < length && !(data[next] == kMagicFirst && data[next + 1] == kMagicSecond)) ++next;
  // A last byte ED may begin the next record's magic: it is kept.
  if (next + 1 >= length && data[length - 1] != kMagicFirst) {
    Clear();
  } else {
    Consume(next + 1 >= length ? length - 1 : next);
  }
}

}  // namespace kelo::parsers::sirona
