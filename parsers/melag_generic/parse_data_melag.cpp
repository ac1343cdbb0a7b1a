/*
 * Matches the start of the buffer against the packet kinds and drops bytes when a new start has to
 * be found. Recognise makes the token of the first kind that matches, so the order of the tests
 * decides.
 */
#include "parsers/melag_generic/parse_data_melag.h"

#include "parsers/melag_generic/token_melag.h"

namespace kelo::parsers::melag {

using kelo::corelib::MakeManagedAs;

CTokenPtr CParseDataMelag::Recognise(bool* need_more) const {
  const BYTE* data = GetData();
  const unsigned length = GetLength();
  unsigned text_length = 0;
  if (IsMelagDataPacket(data, length, need_more)) return MakeManagedAs<CToken, CTokenMelagData>(data);
  if (IsMelagCycleCounterPacket(data, length, need_more)) return MakeManagedAs<CToken, CTokenMelagCycleCounter>(data);
  if (IsMelagProtocolPacket(data, length, need_more, &text_length)) {
    return MakeManagedAs<CToken, CTokenMelagProtocol>(data, text_length);
  }
  if (IsMelagCalibrationPacket(data, length, need_more)) return MakeManagedAs<CToken, CTokenMelagCalibration>(data);
  if (IsMelagDeviceIdPacket(data, length, need_more)) return MakeManagedAs<CToken, CTokenMelagDeviceId>(data);
  if (IsMelagManufacturingYearPacket(data, length, need_more)) {
    return MakeManagedAs<CToken, CTokenMelagManufacturingYear>(data);
  }
  if (IsMelagStringTablePacket(data, length, need_more, &text_length)) {
    return MakeManagedAs<CToken, CTokenMelagStringTable>(text_length);
  }
  return {};
}

// No token at all is not a refusal; only a packet that was cut and found invalid is.
bool CParseDataMelag::IsRefusedPacket(const CToken* token) const { return token != nullptr && !token->IsValid(); }

void CParseDataMelag::Resynchronise() {
  const BYTE* data = GetData();
  // Begins at 1, so at least one byte goes even when the buffer starts with 0x01; otherwise the
  // same start would be tried again. For 01 41 01 two bytes are dropped.
  unsigned next = 1;
  while (next < GetLength() && data[next] != 0x01) ++next;
  if (next >= GetLength()) {
    Clear();
  } else {
    Consume(next);
  }
}

}  // namespace kelo::parsers::melag
