#include "protocols/zared_rest/frame_zared_rest.h"

#include <string>

#include "protocols/zared_rest/rest_values.h"

namespace kelo::zared {

long CFrameZaredRest::Status() const { return StatusOf(Headers()); }

void CFrameZaredRest::ReportMissingCredentials(bool login_name_missing, bool password_missing) {
  auto text = [](bool missing) { return missing ? "true" : "false"; };
  std::string fields = std::string("{\"LoginName\":") + text(login_name_missing) +
                       ",\"Password\":" + text(password_missing) + "}";
  WriteBlock("KeloDataCredentialsMissing", fields);
}

void CFrameZaredRest::WriteBlock(const std::string& name, const std::string& content) {
  std::string block = CompactBlocks() ? "{\"" + name + "\":" + content + "}"
                                      : "{\n\"" + name + "Content\":\n" + content + "\n}\n";
  OutputBuffer().Append(block.data(), static_cast<ULONG>(block.size()));
}

void CFrameZaredRest::OnContentBegin() {
  CFrameHttpRest::OnContentBegin();
  body_.Clear();
  body_complete_ = false;
  body_overflow_ = false;
}

void CFrameZaredRest::OnContentEnd() {
  CFrameHttpRest::OnContentEnd();
  body_complete_ = true;
}

void CFrameZaredRest::ParseContent(CBuffer& buffer, LONG count) {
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

}  // namespace kelo::zared
