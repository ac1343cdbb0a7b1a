/*
 * Recognise has CutFrame judge the buffer and hands a whole packet to the family's MakeToken only
 * when its checksum holds. A null token without need_more means that nothing usable begins the
 * buffer, and Resynchronise moves on to the next start. Failed checksums and the family's own
 * refusals both end in MakeInvalid, told apart by the flag that IsRefusedPacket reads.
 */
#include "parsers/tuttnauer_systec/parse_data_tuttnauer.h"

#include <string>

#include "parsers/framework/parser_limits.h"
#include "parsers/tuttnauer_systec/packet_tuttnauer.h"

namespace kelo::parsers::tuttnauer {

using kelo::corelib::MakeManagedAs;

CTokenPtr CParseDataTuttnauer::MakeUnreadable(const BYTE* packet, unsigned length, const char* why) const {
  return MakeInvalid(packet, length, why, false);
}

CTokenPtr CParseDataTuttnauer::MakeInvalid(const BYTE* packet, unsigned length, const char* why,
                                           bool failed_sum) const {
  if (Log() != nullptr && !Log()->WasReported(kelo::parsers::ParserLimit::kUnreadableLine)) {
    Log()->ReportOnce(kelo::parsers::ParserLimit::kUnreadableLine,
                      std::string("a packet of ") + std::to_string(length) + " bytes was refused: " + why);
  }
  // Searching from 1 makes the token consume at least one byte; a refused 9-byte packet with no
  // start inside it is consumed whole.
  return MakeManagedAs<CToken, CTokenTuttnauerUnreadable>(NextStart(packet, length, 1), failed_sum);
}

CTokenPtr CParseDataTuttnauer::Recognise(bool* need_more) const {
  const Frame frame = CutFrame(GetData(), GetLength(), MinDataLength());
  switch (frame.cut) {
    case FrameCut::kIncomplete: *need_more = true; return {};
    case FrameCut::kNotAFrame: return {};
    case FrameCut::kComplete: break;
  }
  if (!frame.sum_ok) return MakeInvalid(GetData(), frame.length, "wrong checksum", true);
  return MakeToken(GetData(), frame.length);
}

bool CParseDataTuttnauer::IsRefusedPacket(const CToken* token) const {
  const auto* unreadable = dynamic_cast<const CTokenTuttnauerUnreadable*>(token);
  return unreadable != nullptr && unreadable->FailedSum();
}

void CParseDataTuttnauer::Resynchronise() {
  // Offset 0 may itself hold a start that was refused; a search from there would find it again and
  // drop nothing.
  const unsigned next = NextStart(GetData(), GetLength(), 1);
  if (next >= GetLength()) {
    Clear();
  } else {
    Consume(next);
  }
}

}  // namespace kelo::parsers::tuttnauer
