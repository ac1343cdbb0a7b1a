#include "parsers/mmm_xml/parse_data_mmm_document.h"

#include <utility>

namespace kelo::parsers::mmm {

using kelo::corelib::CManagedObject;

CParseDataMmmDocument::CParseDataMmmDocument() : CParseDataXmlExt(xml_input::kXmlResetOnDeclaration | xml_input::kXmlSkipUtf8Bom) {}

void CParseDataMmmDocument::SetLog(CParserLog* log) {
  CParseDataXmlExt::SetLog(log);
  log_ = log;
}

void CParseDataMmmDocument::Log(const std::string& text) {
  if (log_ != nullptr) log_->Report("Mmm: " + text);
}

CTokenPtr CParseDataMmmDocument::NextToken(CManagedObject* /*context*/) {
  CollectTokens();
  if (ready_.empty()) return CTokenPtr();
  CTokenPtr token = std::move(ready_.front());
  ready_.pop_front();
  return token;
}

void CParseDataMmmDocument::CollectTokens() {
  for (CTokenPtr token = PopToken(); token; token = PopToken()) {
    if (!in_charge_) {
      ready_.push_back(std::move(token));
    } else if (!overflowed_ && held_.size() < kMaxChargeTokens) {
      held_.push_back(std::move(token));
    } else if (!overflowed_) {
      overflowed_ = true;
      held_.clear();
      Log("a charge holds more than " + std::to_string(kMaxChargeTokens) + " values; it is not recorded");
    }
  }
}

void CParseDataMmmDocument::BeginCharge() {
  CollectTokens();
  AbortCharge("a new charge began before the last one ended");
  in_charge_ = true;
  overflowed_ = false;
}

void CParseDataMmmDocument::EndCharge() {
  CollectTokens();
  if (!in_charge_) return;
  in_charge_ = false;
  if (!overflowed_) {
    for (CTokenPtr& token : held_) ready_.push_back(std::move(token));
  }
  held_.clear();
  overflowed_ = false;
}

void CParseDataMmmDocument::AbortCharge(const std::string& why) {
  if (!in_charge_) return;
  in_charge_ = false;
  ClearTokens();
  held_.clear();
  overflowed_ = false;
  Log("the charge being read is dropped: " + why);
}

bool CParseDataMmmDocument::OnXmlReset() {
  AbortCharge("its document ended before the charge did");
  return true;
}

}  // namespace kelo::parsers::mmm
