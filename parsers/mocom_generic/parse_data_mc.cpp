#include "parsers/mocom_generic/parse_data_mc.h"

#include <algorithm>

#include "parsers/mocom_generic/parser_strings.h"
#include "parsers/mocom_generic/token_mc.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::mocom {

CTokenPtr CParseDataMc::NextToken(kelo::corelib::CManagedObject* context) {
  CTokenPtr token = CParseDataPackets::NextToken(context);
  if (token) refused_.OnRead(Log());
  return token;
}

CTokenPtr CParseDataMc::Recognise(bool* need_more) const { return RecogniseFrame(GetData(), GetLength(), need_more); }

void CParseDataMc::Resynchronise() {
  // Called only when no frame begins the buffer: one that begins and is
  // whole failed its line end or its check sum.
  if (GetLength() >= kFrameLength && GetData()[0] == static_cast<BYTE>(kFrameStart)) {
    refused_.OnRefused(Log(), kelo::text::Utf16ToUtf8(kelo::com::LoadString(kIdsFramesRefused)));
  }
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
