#include "parsers/zared_xkm/family_868x/token_assembly_zared_868x.h"

#include <string_view>

#include "parsers/framework/token_value_kind.h"
#include "parsers/zared_xkm/family_868x/reporter_zared_868x.h"

namespace kelo::parsers::zared_xkm {

using kelo::corelib::MakeManaged;

namespace {

using json::CJsonValue;
using json::JsonType;

constexpr const char* kBlocks[] = {
    "KeloDataCycleContent",          "KeloDataCycleHeaders",
    "KeloDataDevicesContent",        "KeloDataDevicesHeaders",
    "KeloDataEventItemContent",      "KeloDataEventItemHeaders",
    "KeloDataEventItemTableContent", "KeloDataEventItemTableHeaders",
    "KeloDataGraphicContent",        "KeloDataGraphicHeaders",
    "KeloDataIdentContent",          "KeloDataIdentHeaders",
    "KeloDataRecordTableContent",    "KeloDataRecordTableHeaders",
    "KeloDataSpuprosContent",        "KeloDataSpuprosHeaders",
    "KeloDataStateContent",          "KeloDataStateHeaders",
    "KeloDataUserLoginContent",      "KeloDataUserLoginHeaders",
    "KeloDataUserRegisterContent",   "KeloDataUserRegisterHeaders",
};

// After the brace of a block come blanks, then this.
constexpr std::string_view kBlockName = "\"KeloData";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsKnownBlock(const std::string& name) {
  for (const char* block : kBlocks) {
    if (name == block) return true;
  }
  return false;
}

}  // namespace

std::span<const char* const> Zared868xBlocks() { return kBlocks; }

CTokenAssemblyZared868x::CTokenAssemblyZared868x(CComParser* parser,
                                                 std::unique_ptr<const CFamilyRulesZared868x> rules)
    : CTokenAssemblyJsonStream(parser), rules_(std::move(rules)) {
  reporter_ = std::make_unique<CReporterZared868x>(*this);
  GetReader().SetOptions(json::JsonStreamingParser::kOptionRawBytes);
}

CTokenAssemblyZared868x::~CTokenAssemblyZared868x() = default;

CTokenPtr CTokenAssemblyZared868x::NextToken(const char* data, unsigned length, unsigned& consumed) {
  if (data == nullptr) return PopToken();
  const std::size_t before = GetQueuedCount();
  std::size_t fed = 0;
  for (std::size_t at = 0; at < length; ++at) {
    const char c = data[at];
    if (c == '{') {
      // The brace may open a block: whether a document was open before it
      // needs the reader up to here.
      Feed(data + fed, at - fed);
      fed = at;
      marker_matched_ = 1;
      marker_inside_document_ = document_open_;
      continue;
    }
    if (marker_matched_ == 0) continue;
    if (marker_matched_ == 1 && IsBlank(c)) continue;
    if (c != kBlockName[marker_matched_ - 1]) {
      marker_matched_ = 0;
      continue;
    }
    if (marker_matched_++ < kBlockName.size()) continue;
    marker_matched_ = 0;
    if (!marker_inside_document_) continue;
    // A block begins inside an unfinished one: the unfinished one is given
    // up with its values, and the new one is read from its brace.
    AbandonDocument();
    Feed("{", 1);
    Feed(kBlockName.data(), kBlockName.size());
    fed = at + 1;
  }
  Feed(data + fed, length - fed);
  consumed = length;
  if (GetQueuedCount() == before) EmitBool(tvkNop, false);
  return PopToken();
}

void CTokenAssemblyZared868x::Feed(const char* data, std::size_t length) {
  std::string_view bytes(data, length);
  while (!bytes.empty()) {
    bytes.remove_prefix(GetReader().Parse(bytes));
    if (GetReader().GetState() == json::JsonStreamingParser::State::kDone) GetReader().Reset();
  }
}

void CTokenAssemblyZared868x::AbandonDocument() {
  if (GetLog() != nullptr) {
    GetLog()->Report(std::string("Zared ") + rules_->Name() + ": a data set was cut short; its values are dropped");
  }
  GetReader().Reset();
  ForgetDocument();
}

void CTokenAssemblyZared868x::ForgetDocument() {
  staged_.clear();
  document_open_ = false;
  levels_.clear();
  path_.clear();
  block_.clear();
}

bool CTokenAssemblyZared868x::OnOpen(const CJsonValue& value) {
  if (value.GetType() == json::JSON_DOCUMENT) {
    ForgetDocument();
    document_open_ = true;
    return true;
  }
  if (!document_open_) return true;
  std::string name = value.GetName() != nullptr ? value.GetName() : "";
  if (name.empty() && !levels_.empty() && levels_.back().array) name = std::to_string(levels_.back().elements++);
  // The first member of the document's object is its block; another
  // member beside it is no part of the answer.
  if (levels_.size() == 1 && block_.empty()) block_ = name;
  const std::size_t before = path_.size();
  if (!name.empty()) {
    if (!path_.empty()) path_ += '|';
    path_ += name;
  }
  levels_.push_back({value.GetType() == json::JSON_ARRAY, 0, before});
  return true;
}

bool CTokenAssemblyZared868x::OnValue(const CJsonValue& value) {
  if (!document_open_) return true;
  std::string path = path_;
  const char* name = value.GetName();
  if (!levels_.empty() && levels_.back().array) {
    // A scalar element of an array is named by its position from 1.
    if (!path.empty()) path += '|';
    path += std::to_string(++levels_.back().elements);
  } else if (name != nullptr && *name != '\0') {
    if (!path.empty()) path += '|';
    path += name;
  }
  if (block_.empty() || path.compare(0, block_.size(), block_) != 0 || path.size() <= block_.size() ||
      path[block_.size()] != '|') {
    return true;
  }
  if (path.size() > kMax868xKeyPathBytes) {
    ReportCap(kCapKeyPath, "a key path is longer than is kept and its value is dropped");
    return true;
  }
  if (value.GetType() == json::JSON_STRING && value.GetText().size() > kMax868xTextBytes) {
    ReportCap(kCapText, "a text value is longer than is kept and is dropped");
    return true;
  }
  if (staged_.size() >= kMax868xDocumentValues) {
    ReportCap(kCapValues, "a data set holds more values than are kept; the rest of it is dropped");
    return true;
  }
  staged_.emplace_back(std::move(path), value.ToVariant());
  return true;
}

bool CTokenAssemblyZared868x::OnClose(const CJsonValue& value) {
  if (!document_open_) return true;
  if (value.GetType() == json::JSON_DOCUMENT) {
    CloseDocument();
    return true;
  }
  if (levels_.empty()) return true;
  path_.resize(levels_.back().path_before);
  levels_.pop_back();
  return true;
}

void CTokenAssemblyZared868x::CloseDocument() {
  std::vector<std::pair<std::string, CComVariant>> values;
  values.swap(staged_);
  const std::string block = block_;
  ForgetDocument();
  if (!IsKnownBlock(block)) return;
  auto map = MakeManaged<CValuesMap>();
  for (const auto& [path, value] : values) map->SetValue(path.c_str(), value);
  maps_[block] = map;
  reporter_->OnBlock(block);
}

const CValuesMap* CTokenAssemblyZared868x::Map(const std::string& block) const {
  const auto found = maps_.find(block);
  return found == maps_.end() ? nullptr : found->second.Get();
}

void CTokenAssemblyZared868x::ReportCap(Cap cap, const char* text) {
  if ((reported_caps_ & cap) != 0) return;
  reported_caps_ |= cap;
  if (GetLog() != nullptr) GetLog()->Report(std::string("Zared ") + rules_->Name() + ": " + text);
}

}  // namespace kelo::parsers::zared_xkm
