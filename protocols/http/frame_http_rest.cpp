#include "protocols/http/frame_http_rest.h"

#include "platform/corelib/text/base64.h"

namespace kelo::http {

using kelo::protocols::CBuffer;
using kelo::protocols::CFrameBase;
using kelo::protocols::Complete;
using kelo::protocols::Failed;
using kelo::protocols::Sent;
using kelo::corelib::CManagedObjectPtr;

namespace {
bool ContainsNoCase(std::string_view text, std::string_view part) {
  return CFrameHttp::Find(text.data(), text.data() + text.size(), part) != nullptr;
}
}  // namespace

CManagedObjectPtr<CFrameBase> CFrameHttpRest::NextFrame(int outcome) {
  CManagedObjectPtr<CFrameBase> candidate;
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
  // The body goes to the parser only whole: the pieces of one cut short,
  // closed as a block, would read as a whole answer (a number cut off as a
  // smaller one), and pieces of base64 would not join into one text.
  const bool closing = (content_flags_ & kClosingDue) != 0;
  if (closing && body_.IsEmpty()) {
    // All of the body in its last piece (a Content-Length body always):
    // whole already, it goes to the block from the input, not via body_.
    content_flags_ = 0;
    EmitContent(name, buffer.GetData(), static_cast<size_t>(count));
    return;
  }
  body_.Append(buffer.GetData(), static_cast<ULONG>(count));
  if (!closing) return;
  content_flags_ = 0;
  EmitContent(name, body_.GetData(), body_.GetLength());
  body_.Clear();
}

void CFrameHttpRest::EmitContent(const std::string& name, const BYTE* body, size_t count) {
  bool json = ContainsNoCase(Headers().Get("CONTENT-TYPE"), "json");
  CBuffer& out = OutputBuffer();
  if (CompactBlocks() || json) {
    std::string prefix = CompactBlocks() ? "{\"" + name + "\":" : "{\n\"" + name + "Content\":\n";
    out.Append(prefix.data(), static_cast<ULONG>(prefix.size()));
    out.Append(body, static_cast<ULONG>(count));
    out.AppendText(CompactBlocks() ? "}" : "}\n");
  } else {
    std::string block = "{\n\"" + name + "Content\":\n{\n\"base64\":\"" + corelib::CBase64::Encode(body, count) +
                        "\"\n}\n}\n";
    out.Append(block.data(), static_cast<ULONG>(block.size()));
  }
}

void CFrameHttpRest::OnAnswerAbandoned() {
  content_flags_ = 0;
  body_.Clear();
}

}  // namespace kelo::http
