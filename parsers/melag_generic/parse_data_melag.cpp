#include "parsers/melag_generic/parse_data_melag.h"

#include <new>

#include "parsers/melag_generic/token_melag.h"

namespace kelo::parsers::melag {

CTokenPtr CParseDataMelag::Recognise(bool* need_more) const {
  const BYTE* data = GetData();
  const unsigned length = GetLength();
  unsigned text_length = 0;
  if (IsMelagDataPacket(data, length, need_more)) return CTokenPtr(new CTokenMelagData(data));
  if (IsMelagCycleCounterPacket(data, length, need_more)) return CTokenPtr(new CTokenMelagCycleCounter(data));
  if (IsMelagProtocolPacket(data, length, need_more, &text_length)) {
    return CTokenPtr(new CTokenMelagProtocol(data, text_length));
  }
  if (IsMelagCalibrationPacket(data, length, need_more)) return CTokenPtr(new CTokenMelagCalibration(data));
  if (IsMelagDeviceIdPacket(data, length, need_more)) return CTokenPtr(new CTokenMelagDeviceId(data));
  if (IsMelagManufacturingYearPacket(data, length, need_more)) {
    return CTokenPtr(new CTokenMelagManufacturingYear(data));
  }
  if (IsMelagStringTablePacket(data, length, need_more, &text_length)) {
    return CTokenPtr(new CTokenMelagStringTable(text_length));
  }
  return {};
}

CTokenPtr CParseDataMelag::NextToken(CManagedObject*) {
  while (GetLength() != 0) {
    bool need_more = false;
    CTokenPtr token;
    try {
      token = Recognise(&need_more);
    } catch (const std::bad_alloc&) {
      Clear();
      return {};
    }
    if (token) {
      Consume(static_cast<CTokenMelag&>(*token).GetUnitLength());
      return token;
    }
    if (need_more) return {};
    const BYTE* data = GetData();
    unsigned next = 1;
    while (next < GetLength() && data[next] != 0x01) ++next;
    if (next >= GetLength()) {
      Clear();
      return {};
    }
    Consume(next);
  }
  return {};
}

}  // namespace kelo::parsers::melag
