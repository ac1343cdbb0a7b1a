#include "frame/dialogs/assistant/view_stream.h"

#include <string>

#include "platform/text/code_page.h"

namespace kelo::dialogs::assistant {

HRESULT CFitterViewStream::Write(const void* data, ULONG length, ULONG* written) {
  if (data == nullptr && length != 0) return E_POINTER;
  // A notice writes the program's texts, which are in the ANSI code page.
  Show(kelo::text::AnsiToUtf8(std::string(static_cast<const char*>(data), length)));
  if (written) *written = length;
  return S_OK;
}

HRESULT CFitterViewStream::Notify(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT text) {
  if (text.vt != VT_BSTR || text.bstrVal == nullptr) return S_OK;
  Show(kelo::text::Utf16ToUtf8(text.bstrVal));
  return S_OK;
}

void CFitterViewStream::Show(std::string text) {
  // Some writers send the terminating zero along.
  while (!text.empty() && text.back() == '\0') text.pop_back();
  if (text.empty()) return;
  // One message at a time, as the message view shows it: a line of its own.
  if (text.back() != '\n') text += '\n';
  if (view_) view_->AppendText(wxString::FromUTF8(text));
  // The view has the text; a log that failed says so itself (CFitterLog).
  if (log_) log_->Append(text);
}

HRESULT CFitterViewStream::SetSize(ULARGE_INTEGER size) {
  if (size.QuadPart == 0 && view_) view_->Clear();
  return S_OK;
}

}  // namespace kelo::dialogs::assistant
