#include "frame/dialogs/assistant/view_stream.h"

#include <string>

namespace kelo::dialogs::assistant {

HRESULT CFitterViewStream::Write(const void* data, ULONG length, ULONG* written) {
  if (data == nullptr && length != 0) return E_POINTER;
  std::string text(static_cast<const char*>(data), length);
  // Some writers send the terminating zero along.
  while (!text.empty() && text.back() == '\0') text.pop_back();
  if (view_) view_->AppendText(wxString::FromUTF8(text));
  if (written) *written = length;
  // The view has the text; a log that failed says so itself (CFitterLog).
  if (log_) log_->Append(text);
  return S_OK;
}

HRESULT CFitterViewStream::SetSize(ULARGE_INTEGER size) {
  if (size.QuadPart == 0 && view_) view_->Clear();
  return S_OK;
}

}  // namespace kelo::dialogs::assistant
