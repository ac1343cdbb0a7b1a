#include "parsers/tuttnauer_systec/parse_data_tuttnauer.h"

#include <string>

#include "parsers/framework/parser_limits.h"
#include "parsers/tuttnauer_systec/packet_tuttnauer.h"

namespace kelo::parsers::tuttnauer {

using kelo::corelib::MakeManagedAs;

CTokenPtr CParseDataTuttnauer::MakeUnreadable(const BYTE* packet, unsigned length, const char* why) const {
  if (Log() != nullptr && !Log()->WasReported(kelo::parsers::ParserLimit::kUnreadableLine)) {
    Log()->ReportOnce(kelo::parsers::ParserLimit::kUnreadableLine,
                      std::string("a packet of ") + std::to_string(length) + " bytes was refused: " + why);
  }
  return MakeManagedAs<CToken, CTokenTuttnauerUnreadable>(NextStart(packet, length, 1));
}

CTokenPtr CParseDataTuttnauer::Recognise(bool* need_more) const {
  const Frame frame = CutFrame(GetData(), GetLength(), MinDataLength());
  switch (frame.cut) {
    case FrameCut::kIncomplete: *need_more = true; return {};
    case FrameCut::kNotAFrame: return {};
    case FrameCut::kComplete: break;
  }
  if (!frame.sum_ok) return MakeUnreadable(GetData(), frame.length, "wrong checksum");
  return MakeToken(GetData(), frame.length);
}

void CParseDataTuttnauer::Resynchronise() {
  const unsigned next = NextStart(GetData(), GetLength(), 1);
  if (next >= GetLength()) {
    Clear();
  } else {
    Consume(next);
  }
}

}  // namespace kelo::parsers::tuttnauer
