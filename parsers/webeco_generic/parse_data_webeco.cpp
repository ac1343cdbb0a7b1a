#include "parsers/webeco_generic/parse_data_webeco.h"

#include "parsers/webeco_generic/token_webeco.h"

namespace kelo::parsers::webeco {

using kelo::corelib::MakeManagedAs;

CTokenPtr CParseDataWebeco::Recognise(bool* need_more) const {
  switch (CheckRecord(GetData(), GetLength())) {
    case RecordCheck::kComplete: return MakeManagedAs<CToken, CTokenWebecoData>(GetData());
    case RecordCheck::kIncomplete: *need_more = true; return {};
    case RecordCheck::kInvalid: return {};
  }
  return {};
}

void CParseDataWebeco::Resynchronise() {
  const unsigned length = GetLength();
  const unsigned next = NextMagic(GetData(), length);
  if (next < length) {
    Consume(next);
  } else {
    Clear();
  }
}

}  // namespace kelo::parsers::webeco
