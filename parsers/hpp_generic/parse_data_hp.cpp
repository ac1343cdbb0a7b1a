#include "parsers/hpp_generic/parse_data_hp.h"

#include <cctype>
#include <cstring>

#include "parsers/framework/parser_limits.h"
#include "parsers/hpp_generic/token_hp.h"
#include "parsers/stream/line_text.h"

namespace kelo::parsers::hpp {

using kelo::corelib::MakeManagedAs;

// The minus sign is kept beside the device's own set: without it the
// devices' "no value" (-1) would read as a reading of 1.
bool CParseDataHp::AcceptChar(BYTE byte) {
  if (std::isdigit(byte) != 0 || stream::IsLetter(static_cast<char>(byte))) return true;
  return byte != 0 && std::strchr(":<>-", byte) != nullptr;
}

CTokenPtr CParseDataHp::MakeToken(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  CTokenPtr token = RecogniseHp(data, length);
  if (!token) return MakeManagedAs<CToken, CTokenHpRubbish>(data, length);
  const int kind = token->GetKind();
  if (!token->IsValid() && (kind == kHpInfo || kind == kHpData) && Log() != nullptr &&
      !Log()->WasReported(ParserLimit::kUnreadableLine)) {
    Log()->ReportOnce(ParserLimit::kUnreadableLine,
                      "a status or measurement line that cannot be read whole was dropped: " +
                          static_cast<const CTokenStream&>(*token).GetText());
  }
  return token;
}

}  // namespace kelo::parsers::hpp
