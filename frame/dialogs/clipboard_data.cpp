#include "frame/dialogs/clipboard_data.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace kelo::dialogs {

bool CClipboardData::PutText(const std::string& text) {
  const std::string offered = text.substr(0, text.find('\0'));
  if (offered.empty()) return false;
  wxClipboardLocker locker;
  if (!locker) return false;
  return wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(offered)));
}

bool CClipboardData::GetText(std::string& text) {
  text.clear();
  wxClipboardLocker locker;
  if (!locker || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return false;
  wxTextDataObject data;
  if (!wxTheClipboard->GetData(data)) return false;
  text = data.GetText().utf8_string();
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  return true;
}

}  // namespace kelo::dialogs
