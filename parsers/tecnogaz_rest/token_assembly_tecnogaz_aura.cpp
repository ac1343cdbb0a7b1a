#include "parsers/tecnogaz_rest/token_assembly_tecnogaz_aura.h"

#include <cstring>

#include "parsers/framework/com_parser.h"

namespace kelo::parsers::tecnogaz {

using kelo::corelib::MakeManaged;

namespace {

constexpr char kBlockMark[] = "KeloData";

bool IsBlock(long code) {
  switch (code) {
    case kBlockCycles:
    case kBlockReport:
    case kBlockStream:
    case kBlockCyclesHeaders:
    case kBlockReportHeaders:
    case kBlockStreamHeaders: return true;
    default: return false;
  }
}

}  // namespace

CTokenAssemblyTecnoGazAura::CTokenAssemblyTecnoGazAura(CComParser* parser)
    : CTokenAssemblyJsonStream(parser), maps_(MakeManaged<CValuesMapsTecnoGazAura>()) {
  GetReader().SetOptions(json::JsonStreamingParser::kOptionRawBytes);
}

CStoreDevice* CTokenAssemblyTecnoGazAura::Device() const {
  return GetParser() != nullptr ? GetParser()->GetStoreDevice() : nullptr;
}

CComVariant CTokenAssemblyTecnoGazAura::Lookup(LONG block, long key, long first, long second) const {
  return maps_->Lookup(block, keys_.GetText(key, first, second).c_str());
}

bool CTokenAssemblyTecnoGazAura::OnOpen(const json::CJsonValue& value) {
  const char* name = value.GetName();
  if (name != nullptr && std::strstr(name, kBlockMark) != nullptr) path_ = std::make_unique<json::CTagStackJson>();
  if (!path_) return true;
  path_->Push(value);
  const long code = keys_.Lookup(path_->GetPath(json::CTagStackJson::kKeepEmptyNames, nullptr));
  if (IsBlock(code)) maps_->Remove(code);
  return true;
}

bool CTokenAssemblyTecnoGazAura::OnValue(const json::CJsonValue& value) {
  if (!path_) return true;
  path_->CountValue();
  const std::string key = path_->GetPath(json::CTagStackJson::kAppendIndex, value.GetName());
  const long block = keys_.LookupField(key.c_str(), true, '|');
  if (IsBlock(block)) maps_->SetValue(block, key.c_str(), value.ToVariant());
  return true;
}

bool CTokenAssemblyTecnoGazAura::OnClose(const json::CJsonValue& value) {
  if (!path_) return true;
  const long code = keys_.Lookup(path_->GetPath(json::CTagStackJson::kKeepEmptyNames, nullptr));
  if (code == kBlockReport) {
    reporter_ = std::make_unique<CAuraReporter>();
    reporter_->ProcessReport(*this);
    TakeTokens(reporter_->Tokens());
  } else if (code == kBlockStream && reporter_) {
    reporter_->ProcessStream(*this);
    TakeTokens(reporter_->Tokens());
  }
  path_->Pop(value);
  return true;
}

void CTokenAssemblyTecnoGazAura::TakeTokens(CTokenHelper& tokens) {
  while (CTokenPtr token = tokens.PopToken()) QueueToken(token.Get());
}

}  // namespace kelo::parsers::tecnogaz
