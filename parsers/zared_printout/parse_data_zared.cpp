/*
 * Cuts data and report tokens from the buffered bytes, testing for a data packet first, and moves
 * to the next possible packet start when the front of the buffer holds no packet.
 */
#include "parsers/zared_printout/parse_data_zared.h"

#include "parsers/zared_printout/token_zared.h"

namespace kelo::parsers::zared {

using kelo::corelib::MakeManagedAs;

namespace {
constexpr BYTE kMagicLow = 0xED;
constexpr BYTE kMagicHigh = 0xFE;
}  // namespace

CTokenPtr CParseDataZaredPrf::Recognise(bool* need_more) const {
  PacketFrame frame;
  if (IsDataPacket(GetData(), GetLength(), need_more, &frame)) {
    return MakeManagedAs<CToken, CTokenZaredPrfData>(GetData(), frame);
  }
  if (IsReportPacket(GetData(), GetLength(), need_more, &frame)) {
    return MakeManagedAs<CToken, CTokenZaredPrfReport>(GetData(), frame);
  }
  return {};
}

void CParseDataZaredPrf::Resynchronise() {
  const BYTE* data = GetData();
  const unsigned length = GetLength();
  // Starting at 1 guarantees progress past a refused magic at offset 0. Written as i + 1 < length,
  // the test also holds for an empty buffer, where length - 1 would wrap.
  for (unsigned i = 1; i + 1 < length; ++i) {
    if (data[i] == kMagicLow && data[i + 1] == kMagicHigh) {
      Consume(i);
      return;
    }
  }
  if (length > 1 && data[length - 1] == kMagicLow) {
    Consume(length - 1);
    return;
  }
  Clear();
}

}  // namespace kelo::parsers::zared
