#include "protocols/http/frame_http_named_json.h"

namespace kelo::http {

void CFrameHttpNamedJson::EmitBlock(const std::string& prefix, std::string_view piece, const std::string& suffix) {
  CBuffer& out = OutputBuffer();
  out.Append(prefix.data(), static_cast<ULONG>(prefix.size()));
  out.Append(piece.data(), static_cast<ULONG>(piece.size()));
  out.Append(suffix.data(), static_cast<ULONG>(suffix.size()));
}

void CFrameHttpNamedJson::OnContent(CBuffer& buffer, VARIANT*, LONG count) {
  LONG available = static_cast<LONG>(buffer.GetLength());
  if (count < 0 || count > available) count = available;
  std::string_view body;
  if (body_.Add(buffer.GetData(), static_cast<size_t>(count), &body)) ParseBody(body);
  std::string name = GetBlockName();
  if ((count == 0 && flags_ == 0) || name.empty()) return;
  // An answer without a body gives no object (it would have no value).
  if (count == 0 && flags_ == (kOpeningDue | kClosingDue)) {
    flags_ = 0;
    return;
  }
  std::string prefix, suffix;
  if ((flags_ & kOpeningDue) != 0) {
    prefix = "{\"" + name + "\":";
    flags_ &= ~kOpeningDue;
    open_ = true;
  }
  if ((flags_ & kClosingDue) != 0) {
    suffix = "}";
    flags_ &= ~kClosingDue;
    open_ = false;
  }
  EmitBlock(prefix, std::string_view(reinterpret_cast<const char*>(buffer.GetData()), static_cast<size_t>(count)),
            suffix);
}

void CFrameHttpNamedJson::OnAnswerAbandoned() {
  flags_ = 0;
  if (!open_) return;
  OutputBuffer().AppendText("}");
  open_ = false;
}

}  // namespace kelo::http
