/*
 * Turns the reader's callbacks into a list of staged items and replays that list through Apply
 * once the document closes. NextToken feeds the bytes in; OnOpen, OnValue and OnClose stage what
 * they hold, and tokens come out through the queue. document_open_ gates the staging, so items
 * outside a document are ignored.
 */
#include "parsers/zared_xkm/token_assembly_json_documents.h"

#include <utility>

#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token_value_kind.h"

namespace kelo::parsers::zared_xkm {

using json::CJsonValue;

CTokenAssemblyJsonDocuments::CTokenAssemblyJsonDocuments(CComParser* parser, const char* log_prefix)
    : CTokenAssemblyJsonStream(parser), log_prefix_(log_prefix) {
  GetReader().SetOptions(json::JsonStreamingParser::kOptionRawBytes);
}

CTokenPtr CTokenAssemblyJsonDocuments::NextToken(const char* data, unsigned length, unsigned& consumed) {
  if (data == nullptr) return PopToken();
  const std::size_t before = GetQueuedCount();
  openings_.Read(GetReader(), data, length, document_open_, [this] { AbandonDocument(); });
  consumed = length;
  // Bytes that complete nothing still queue one token, so a delivery ending in mid-block does not
  // look like an empty queue.
  if (GetQueuedCount() == before) EmitBool(tvkNop, false);
  return PopToken();
}

bool CTokenAssemblyJsonDocuments::OnOpen(const CJsonValue& value) {
  if (value.GetType() == json::JSON_DOCUMENT) {
    ForgetDocument();
    document_open_ = true;
    return true;
  }
  if (document_open_) Stage({Item::kOpen, value.GetType(), value.GetName() != nullptr ? value.GetName() : "", {}});
  return true;
}

bool CTokenAssemblyJsonDocuments::OnValue(const CJsonValue& value) {
  if (!document_open_) return true;
  // A text of 4096 bytes is kept and one of 4097 dropped; returning true lets the rest of the
  // document be read.
  if (value.GetType() == json::JSON_STRING && value.GetText().size() > kMaxTextBytes) {
    ReportCap(kCapText, "a text value is longer than is kept and is dropped");
    return true;
  }
  Stage({Item::kValue, value.GetType(), value.GetName() != nullptr ? value.GetName() : "", value.ToVariant()});
  return true;
}

bool CTokenAssemblyJsonDocuments::OnClose(const CJsonValue& value) {
  if (value.GetType() != json::JSON_DOCUMENT) {
    if (document_open_) Stage({Item::kClose, value.GetType(), value.GetName() != nullptr ? value.GetName() : "", {}});
    return true;
  }
  std::vector<Staged> items;
  // The list is moved out first, so staged_ is already empty while Apply runs; document_open_
  // stays true until ForgetDocument.
  items.swap(staged_);
  for (const Staged& item : items) Apply(item);
  ForgetDocument();
  return true;
}

void CTokenAssemblyJsonDocuments::Stage(Staged item) {
  if (staged_.size() >= kMaxDocumentItems) {
    ReportCap(kCapItems, "a block holds more items than are kept; the rest of it is dropped");
    return;
  }
  staged_.push_back(std::move(item));
}

void CTokenAssemblyJsonDocuments::ForgetDocument() {
  staged_.clear();
  document_open_ = false;
}

void CTokenAssemblyJsonDocuments::AbandonDocument() {
  if (GetLog() != nullptr) GetLog()->Report(log_prefix_ + "a block was cut short; its values are dropped");
  GetReader().Reset();
  ForgetDocument();
}

void CTokenAssemblyJsonDocuments::ReportCap(Cap cap, const std::string& text) {
  // Each cap has its own bit: after kCapText (4) and kCapItems (8) the mask is 12. It is not
  // cleared between documents.
  if ((reported_caps_ & cap) != 0) return;
  reported_caps_ |= cap;
  if (GetLog() != nullptr) GetLog()->Report(log_prefix_ + text);
}

}  // namespace kelo::parsers::zared_xkm
