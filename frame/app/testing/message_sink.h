// A message window as tests see it: a notification object whose stream
// face keeps every text written to it and whose notification face keeps
// the texts of the notices sent to it, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/text/code_page.h"
#include "platform/corelib/notices/message_target.h"

namespace kelo::app::testing {

class MessageSink : public kelo::notices::CMessageTarget {
 public:
  std::vector<std::string> texts;

  HRESULT Write(const void* data, ULONG length, ULONG* written) override {
    texts.emplace_back(static_cast<const char*>(data), length);
    if (written) *written = length;
    return S_OK;
  }
  HRESULT SetSize(ULARGE_INTEGER) override { return S_OK; }
  HRESULT Notify(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT text) override {
    if (text.vt == VT_BSTR && text.bstrVal) texts.push_back(kelo::text::Utf16ToUtf8(text.bstrVal));
    return S_OK;
  }

  // The texts without their line ends.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (std::string text : texts) {
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      lines.push_back(text);
    }
    return lines;
  }
};

}  // namespace kelo::app::testing
