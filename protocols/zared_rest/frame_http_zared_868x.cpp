#include "protocols/zared_rest/frame_http_zared_868x.h"

#include "protocols/http/base64.h"
#include "protocols/zared_rest/rest_values.h"

namespace kelo::zared {

CFrameHttpZared868x::CFrameHttpZared868x(CWorkingSetZared868x* working_set, ULONG type)
    : CFrameHttpRest(working_set, type) {}

long CFrameHttpZared868x::Status() const { return StatusOf(Headers()); }

std::string CFrameHttpZared868x::GetHeaders() {
  constexpr char kAccept[] = "Accept: application/vnd.zared.v1+json\r\n";
  switch (Family()) {
    case Zared868xFamily::k7111: return std::string("Connection: keep-alive\r\n") + kAccept + GetAuthorization();
    case Zared868xFamily::k863x: return kAccept + GetAuthorization();
    default: return "Connection: close\r\n" + GetAuthorization();
  }
}

void CFrameHttpZared868x::OnResult() {
  bool forbidden_ends_session = Family() == Zared868xFamily::k868x || Family() == Zared868xFamily::k85xx32;
  if (forbidden_ends_session && Status() == 403) Work().SessionId().Clear();
}

bool CFrameHttpZared868x::CheckResult() {
  long status = Status();
  if (status == 200) return false;
  if (status == 401 || status == 403) Work().SessionId().Clear();
  return true;
}

void CFrameHttpZared868x::OnContentBegin() {
  CFrameHttpRest::OnContentBegin();
  body_.Clear();
  body_complete_ = false;
  body_overflow_ = false;
}

void CFrameHttpZared868x::OnContentEnd() {
  CFrameHttpRest::OnContentEnd();
  body_complete_ = true;
}

void CFrameHttpZared868x::ParseContent(CBuffer& buffer, LONG count) {
  if (count > 0 && !body_overflow_) {
    if (body_.GetLength() + static_cast<size_t>(count) > kMaxParsedBody) {
      body_overflow_ = true;
      body_.Clear();
    } else {
      body_.Append(buffer.GetData(), static_cast<ULONG>(count));
    }
  }
  if (!body_complete_) return;
  body_complete_ = false;
  if (body_overflow_ || body_.IsEmpty()) return;
  ParseBody(std::string_view(reinterpret_cast<const char*>(body_.GetData()), body_.GetLength()));
}

void CFrameHttpZared868x::OnContent(CBuffer& buffer, VARIANT* result, LONG count) {
  if (Family() != Zared868xFamily::k863x) {
    CFrameHttpRest::OnContent(buffer, result, count);
    return;
  }
  // The 863x family hands each answer on as one content block, once its
  // body is whole.
  LONG available = static_cast<LONG>(buffer.GetLength());
  if (count < 0 || count > available) count = available;
  bool last = body_complete_;
  ParseContent(buffer, count);
  if (!last) return;
  WriteContentBlock();
  body_.Clear();
}

void CFrameHttpZared868x::WriteContentBlock() {
  // A header block of the same call is dropped with the output: the parser
  // sees an answer's header block only when its body ended later.
  OutputBuffer().Clear();
  std::string name = GetBlockName();
  if (body_.IsEmpty() || name.empty()) return;
  std::string block = "{\n\"" + name + "Content\":\n";
  std::string_view body(reinterpret_cast<const char*>(body_.GetData()), body_.GetLength());
  const std::string type = Headers().Get("CONTENT-TYPE");
  if (Find(type.data(), type.data() + type.size(), "json") != nullptr) {
    block.append(body);
  } else {
    block += "{\n\"base64\":\"" + http::CBase64::Encode(body_.GetData(), body_.GetLength()) + "\"\n}\n";
  }
  block += "}\n";
  OutputBuffer().Append(block.data(), static_cast<ULONG>(block.size()));
}

}  // namespace kelo::zared
