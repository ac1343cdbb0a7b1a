/*
 * Collects the body of an answer between OnContentBegin and OnContentEnd and adds the protocol's
 * own blocks to the output buffer. ParseContent feeds each piece to body_, which decides when
 * ParseBody gets the whole.
 */
#include "protocols/zared_rest/frame_zared_rest.h"

#include <string>

#include "protocols/zared_rest/rest_values.h"

namespace kelo::zared {

using kelo::protocols::CBuffer;

long CFrameZaredRest::Status() const { return StatusOf(Headers()); }

void CFrameZaredRest::ReportMissingCredentials(bool login_name_missing, bool password_missing) {
  auto text = [](bool missing) { return missing ? "true" : "false"; };
  std::string fields = std::string("{\"LoginName\":") + text(login_name_missing) +
                       ",\"Password\":" + text(password_missing) + "}";
  WriteBlock("KeloDataCredentialsMissing", fields);
}

// The content goes in unescaped, so it must be valid JSON already. The compact form is
// {"KeloDataCredentialsMissing":{...}}; the other appends "Content" to the name.
void CFrameZaredRest::WriteBlock(const std::string& name, const std::string& content) {
  std::string block = CompactBlocks() ? "{\"" + name + "\":" + content + "}"
                                      : "{\n\"" + name + "Content\":\n" + content + "\n}\n";
  OutputBuffer().Append(block.data(), static_cast<ULONG>(block.size()));
}

void CFrameZaredRest::OnContentBegin() {
  CFrameHttpRest::OnContentBegin();
  body_.Begin();
}

void CFrameZaredRest::OnContentEnd() {
  CFrameHttpRest::OnContentEnd();
  body_.MarkEnding();
}

// The count must not be negative, as the cast to size_t would make it huge.
void CFrameZaredRest::ParseContent(CBuffer& buffer, LONG count) {
  std::string_view body;
  if (body_.Add(buffer.GetData(), static_cast<size_t>(count), &body)) ParseBody(body);
}

}  // namespace kelo::zared
