/*
 * Gives the request frames their headers, ends the session on a refusal and shapes the output,
 * each by the family in the shared working set. Most content goes straight to the REST base; for
 * 863x, OnContent collects the pieces through ParseContent and writes one block at the last.
 */
#include "protocols/zared_rest/frame_http_zared_868x.h"

#include "platform/corelib/text/base64.h"
#include "protocols/zared_rest/rest_values.h"

namespace kelo::zared {

using kelo::protocols::CBuffer;

CFrameHttpZared868x::CFrameHttpZared868x(CWorkingSetZared868x* working_set, ULONG type)
    : CFrameZaredRest(working_set, type) {}

std::string CFrameHttpZared868x::GetHeaders() {
  constexpr char kAccept[] = "Accept: application/vnd.zared.v1+json\r\n";
  switch (Family()) {
    case Zared868xFamily::k7111: return std::string("Connection: keep-alive\r\n") + kAccept + GetAuthorization();
    case Zared868xFamily::k863x: return kAccept + GetAuthorization();
    default: return "Connection: close\r\n" + GetAuthorization();
  }
}

// Only a 403 clears the session here, and only for 868x and 85xx32; a 401 leaves it standing.
void CFrameHttpZared868x::OnResult() {
  bool forbidden_ends_session = Family() == Zared868xFamily::k868x || Family() == Zared868xFamily::k85xx32;
  if (forbidden_ends_session && Status() == 403) Work().SessionId().Clear();
}

// True means failure, and anything but 200 fails, so a 204 does too.
bool CFrameHttpZared868x::CheckResult() {
  long status = Status();
  if (status == 200) return false;
  if (status == 401 || status == 403) Work().SessionId().Clear();
  return true;
}

void CFrameHttpZared868x::OnContent(CBuffer& buffer, VARIANT* result, LONG count) {
  if (Family() != Zared868xFamily::k863x) {
    CFrameZaredRest::OnContent(buffer, result, count);
    return;
  }
  // The 863x family hands each answer on as one content block, once its
  // body is whole.
  LONG available = static_cast<LONG>(buffer.GetLength());
  if (count < 0 || count > available) count = available;
  // Read before ParseContent, which passes the piece to the collector that BodyEnding() asks.
  bool last = BodyEnding();
  ParseContent(buffer, count);
  if (!last) return;
  WriteContentBlock();
  Body().Clear();
}

void CFrameHttpZared868x::WriteContentBlock() {
  // A header block of the same call is dropped with the output: the parser
  // sees an answer's header block only when its body ended later.
  OutputBuffer().Clear();
  // The output is already cleared, so an empty body or name leaves it empty.
  std::string name = GetBlockName();
  CBuffer& collected = Body();
  if (collected.IsEmpty() || name.empty()) return;
  std::string block = "{\n\"" + name + "Content\":\n";
  std::string_view body(reinterpret_cast<const char*>(collected.GetData()), collected.GetLength());
  const std::string type = Headers().Get("CONTENT-TYPE");
  if (Find(type.data(), type.data() + type.size(), "json") != nullptr) {
    block.append(body);
  } else {
    // Bytes that are not JSON would break the enclosing object, so they go in as base64 text: "Hi"
    // becomes {"base64":"SGk="}.
    block += "{\n\"base64\":\"" + corelib::CBase64::Encode(collected.GetData(), collected.GetLength()) + "\"\n}\n";
  }
  block += "}\n";
  OutputBuffer().Append(block.data(), static_cast<ULONG>(block.size()));
}

}  // namespace kelo::zared
