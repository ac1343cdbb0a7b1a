#include "protocols/http/frame_http_rest.h"

#include "protocols/http/base64.h"

namespace kelo::http {

namespace {
bool ContainsNoCase(std::string_view text, std::string_view part) {
  return CFrameHttp::Find(text.data(), text.data() + text.size(), part) != nullptr;
}
}  // namespace

CFrameBase* CFrameHttpRest::NextFrame(int outcome) {
  CFrameBase* candidate = nullptr;
  switch (outcome) {
    case Sent: return this;
    case Complete:
      if (working_set_ && ReportsRecord(type_)) working_set_->Watchdog().Notify(true);
      candidate = NextOnSuccess();
      break;
    case Failed:
      if (working_set_ && ReportsRecord(type_) && working_set_->Watchdog().Notify(false)) {
        working_set_->OnRecordKeepsFailing();
        working_set_->Watchdog().Reset();
      }
      candidate = NextOnFailure();
      break;
    default: return nullptr;
  }
  if (candidate != nullptr) candidate->SetPause(FamilyDelay(type_));
  return candidate;
}

void CFrameHttpRest::OnHeaders(VARIANT*) {
  OnResult();
  std::string name = GetBlockName();
  if (name.empty() || Headers().IsEmpty() || CompactBlocks()) return;
  std::string block = "{\n\"" + name + "Headers\":\n" + Headers().ToJson() + "}\n";
  OutputBuffer().Append(block.data(), static_cast<ULONG>(block.size()));
}

void CFrameHttpRest::OnContent(CBuffer& buffer, VARIANT*, LONG count) {
  LONG available = static_cast<LONG>(buffer.GetLength());
  if (count < 0 || count > available) count = available;
  ParseContent(buffer, count);
  std::string name = GetBlockName();
  if ((count == 0 && content_flags_ == 0) || name.empty()) return;
  if (CompactBlocks()) {
    WriteCompact(name, buffer, count);
    return;
  }
  bool json = ContainsNoCase(Headers().Get("CONTENT-TYPE"), "json");
  if (!json) {
    // Pieces of base64 would not join into one text: the body is encoded
    // once, when it is whole.
    binary_.Append(buffer.GetData(), static_cast<ULONG>(count));
    if ((content_flags_ & kClosingDue) == 0) return;
  }
  CBuffer& out = OutputBuffer();
  if ((content_flags_ & kOpeningDue) != 0) {
    out.AppendText(("{\n\"" + name + "Content\":\n").c_str());
    content_flags_ &= ~kOpeningDue;
    block_open_ = true;
  }
  if (json) {
    out.Append(buffer.GetData(), static_cast<ULONG>(count));
  } else {
    std::string piece = "{\n\"base64\":\"" + CBase64::Encode(binary_.GetData(), binary_.GetLength()) + "\"\n}\n";
    out.Append(piece.data(), static_cast<ULONG>(piece.size()));
    binary_.Clear();
  }
  if ((content_flags_ & kClosingDue) != 0) {
    out.AppendText("}\n");
    content_flags_ &= ~kClosingDue;
    block_open_ = false;
  }
}

void CFrameHttpRest::WriteCompact(const std::string& name, CBuffer& buffer, LONG count) {
  CBuffer& out = OutputBuffer();
  if ((content_flags_ & kOpeningDue) != 0) {
    out.AppendText(("{\"" + name + "\":").c_str());
    content_flags_ &= ~kOpeningDue;
    block_open_ = true;
  }
  out.Append(buffer.GetData(), static_cast<ULONG>(count));
  if ((content_flags_ & kClosingDue) != 0) {
    out.AppendText("}");
    content_flags_ &= ~kClosingDue;
    block_open_ = false;
  }
}

void CFrameHttpRest::OnAnswerAbandoned() {
  content_flags_ = 0;
  binary_.Clear();
  if (!block_open_) return;
  OutputBuffer().AppendText(CompactBlocks() ? "}" : "}\n");
  block_open_ = false;
}

}  // namespace kelo::http
