#include "parsers/heraeus_printout/parse_data_heraeus.h"

#include "parsers/heraeus_printout/token_heraeus.h"

namespace kelo::parsers::heraeus {

namespace {
constexpr BYTE kRecordStart = 0xED;
}  // namespace

CTokenPtr CParseDataHeraeus::Recognise(bool* need_more) const {
  return RecogniseRecord(GetData(), GetLength(), need_more);
}

void CParseDataHeraeus::Resynchronise() {
  const BYTE* data = GetData();
  unsigned next = 1;
  while (next < GetLength() && data[next] != kRecordStart) ++next;
  if (next >= GetLength()) {
    Clear();
  } else {
    Consume(next);
  }
}

}  // namespace kelo::parsers::heraeus
