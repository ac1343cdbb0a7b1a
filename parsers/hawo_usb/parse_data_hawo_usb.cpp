#include "parsers/hawo_usb/parse_data_hawo_usb.h"

#include "parsers/hawo_usb/token_hawo_usb.h"

namespace kelo::parsers::hawo_usb {

using kelo::corelib::MakeManagedAs;

CTokenPtr CParseDataHawoUsb::Recognise(bool* need_more) const {
  if (GetLength() < kRecordSize) {
    *need_more = true;
    return {};
  }
  if (!IsWholeRecord(GetData())) return {};
  return MakeManagedAs<CToken, CTokenHawoUsbSeal>(GetData());
}

void CParseDataHawoUsb::Resynchronise() {
  const BYTE* data = GetData();
  for (unsigned at = 1; at + 1 < GetLength(); ++at) {
    if (data[at] == 0) {
      Consume(at + 1);
      return;
    }
  }
  Clear();
}

}  // namespace kelo::parsers::hawo_usb
