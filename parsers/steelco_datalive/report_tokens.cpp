/*
 * Moves a report's tokens from the held queue to the released one, from which they are taken
 * oldest first.
 */
#include "parsers/steelco_datalive/report_tokens.h"

namespace kelo::parsers::steelco_datalive {

using kelo::corelib::MakeManaged;

// Pops until PopToken answers null, so nothing stays held afterwards.
void CReportTokens::Release() {
  for (CTokenPtr token = PopToken(); token; token = PopToken()) released_.push_back(std::move(token));
}

void CReportTokens::ReleaseValue(const CTokenValue& value) {
  auto token = MakeManaged<CTokenGeneric>();
  token->AddValue(value);
  ReleaseToken(CTokenPtr(token.Get()));
}

CTokenPtr CReportTokens::TakeReleased() {
  if (released_.empty()) return {};
  CTokenPtr first = std::move(released_.front());
  released_.pop_front();
  return first;
}

}  // namespace kelo::parsers::steelco_datalive
