#include "protocols/http/frame_http_named_json.h"

namespace kelo::http {

void CFrameHttpNamedJson::EmitBlock(const std::string& prefix, std::string_view body, const std::string& suffix) {
  CBuffer& out = OutputBuffer();
  out.Append(prefix.data(), static_cast<ULONG>(prefix.size()));
  out.Append(body.data(), static_cast<ULONG>(body.size()));
  out.Append(suffix.data(), static_cast<ULONG>(suffix.size()));
}

void CFrameHttpNamedJson::OnContent(CBuffer& buffer, VARIANT*, LONG count) {
  LONG available = static_cast<LONG>(buffer.GetLength());
  if (count < 0 || count > available) count = available;
  std::string_view collected;
  if (body_.Add(buffer.GetData(), static_cast<size_t>(count), &collected)) ParseBody(collected);
  std::string name = GetBlockName();
  if (flags_ == 0 || name.empty()) return;
  held_.Append(buffer.GetData(), static_cast<ULONG>(count));
  if ((flags_ & kClosingDue) == 0) return;
  flags_ = 0;
  // An answer without a body gives no object (it would have no value).
  if (held_.GetLength() != 0) {
    EmitBlock("{\"" + name + "\":", std::string_view(reinterpret_cast<const char*>(held_.GetData()), held_.GetLength()),
              "}");
  }
  held_.Clear();
}

}  // namespace kelo::http
