/*
 * Cuts the buffered bytes into status tokens, logs and refuses a whole record whose fields cannot
 * be read, and drops bytes that start no record up to the next head.
 */
#include "parsers/euronda_generic/parse_data_euronda.h"

#include <string>

#include "parsers/binary_data/feed_head.h"
#include "parsers/euronda_generic/token_euronda.h"
#include "parsers/framework/parser_limits.h"

namespace kelo::parsers::euronda {

CTokenPtr CParseDataEuronda::Recognise(bool* need_more) const {
  CTokenPtr token = RecogniseStatus(GetData(), GetLength(), need_more);
  // The invalid token is still returned, because IsRefusedPacket recognises a refusal by it.
  if (token && !token->IsValid() && Log() != nullptr) {
    Log()->ReportOnce(kelo::parsers::ParserLimit::kUnreadableLine,
                      "a status record whose phase, fault or error code cannot be read was ignored");
  }
  return token;
}

bool CParseDataEuronda::IsRefusedPacket(const CToken* token) const { return token != nullptr && !token->IsValid(); }

// Bytes up to the next head, all of them without one.
void CParseDataEuronda::Resynchronise() { Consume(NextFeedHead(GetData(), GetLength())); }

}  // namespace kelo::parsers::euronda
