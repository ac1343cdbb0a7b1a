#include "protocols/http/frame_http_named_json.h"

namespace kelo::http {

using kelo::protocols::CBuffer;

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
  const bool closing = (flags_ & kClosingDue) != 0;
  // All of the body in its last piece (a Content-Length body always) is
  // whole already: it goes to the object from the input, not via held_.
  const bool in_one_piece = closing && held_.IsEmpty();
  if (!in_one_piece) held_.Append(buffer.GetData(), static_cast<ULONG>(count));
  if (!closing) return;
  flags_ = 0;
  const std::string_view whole =
      in_one_piece ? std::string_view(reinterpret_cast<const char*>(buffer.GetData()), static_cast<size_t>(count))
                   : std::string_view(reinterpret_cast<const char*>(held_.GetData()), held_.GetLength());
  // An answer without a body gives no object (it would have no value).
  if (!whole.empty()) EmitBlock("{\"" + name + "\":", whole, "}");
  held_.Clear();
}

}  // namespace kelo::http
