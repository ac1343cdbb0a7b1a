/*
 * Counts refusals up to limit_ and holds there, so the counter cannot wrap; from then on each
 * refusal shows the message.
 */
#include "parsers/framework/refusal_streak.h"

namespace kelo::parsers {

void CRefusalStreak::OnRefused(CParserLog* log, const std::string& text) {
  if (in_a_row_ < limit_) ++in_a_row_;
  if (in_a_row_ >= limit_ && log != nullptr) log->ShowDeviceMessage(text);
}

void CRefusalStreak::OnRead(CParserLog* log) {
  in_a_row_ = 0;
  if (log != nullptr) log->TakeBackDeviceMessage();
}

}  // namespace kelo::parsers
