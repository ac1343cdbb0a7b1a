/*
 * Turns each call of a document window into one on the object that does the work, and keeps no
 * state of its own between calls. Rights and audit questions go to the rights object with their
 * names widened to UTF-16, document calls to the main window's document list, where pages are
 * translated to the documents inside them and back. Message boxes use the provider of the window
 * side, while the file and folder choosers use the toolkit's provider and take the application's
 * top window as parent. A missing page, provider or message writer leads to a default result or to
 * nothing being done.
 */
#include "programs/kelo/window/frame_view_host.h"

#include <filesystem>

#include <wx/app.h>

#include "platform/text/code_page.h"
#include "platform/ui/dialog_provider.h"
#include "frame/dialogs/clipboard_data.h"
#include "kits/dialog_kit/message_writer.h"
#include "programs/kelo/window/frame_documents.h"

namespace kelo::frame {
namespace {

// Reads the name as UTF-8; a null name becomes an empty string, so callers need no check of their
// own.
std::u16string Wide(LPCSTR text) { return kelo::text::Utf8ToUtf16(text ? text : ""); }

}  // namespace

bool CFrameViewHost::IsRightEnabled(LPCSTR object_name, ULONG right, bool ask) {
  // The rights object gets a bare pointer into this local string, so the string has to live until
  // the call returns.
  const std::u16string object = Wide(object_name);
  return rights_.IsRightEnabled(reinterpret_cast<LPCWSTR>(object.c_str()), right, ask);
}

bool CFrameViewHost::IsAuditEnabled(LPCSTR object_name, ULONG right) {
  const std::u16string object = Wide(object_name);
  return rights_.IsAuditEnabled(reinterpret_cast<LPCWSTR>(object.c_str()), right);
}

CComPtr<IDispatch> CFrameViewHost::GetUserSession() { return CComPtr<IDispatch>(rights_.GetUserSession()); }

bool CFrameViewHost::OpenDocumentFile(const CString& path) { return documents_.OpenDocumentFile(path) != nullptr; }

// Null when no page could be made; otherwise the page stays with the document list and the caller
// sees just its document.
kelo::views::CDocument* CFrameViewHost::CreateDocument(UINT template_id, const CString& path, bool* existed) {
  CChildFrame* page = documents_.CreateDocument(template_id, path, existed);
  return page ? page->GetDocument() : nullptr;
}

// A document that no page holds is ignored.
void CFrameViewHost::ActivateDocument(kelo::views::CDocument* document) {
  if (CChildFrame* page = documents_.FindDocument(document)) documents_.ActivateDocument(page);
}

int CFrameViewHost::ShowMessageBox(const CString& text, UINT style) {
  kelo::app::IDialogProvider* dialogs = window_.GetDialogProvider();
  // Without a provider the answer is IDOK whatever buttons the style asks for, so a caller with a
  // Yes/No question must expect it too.
  return dialogs ? dialogs->ShowMessageBox(text, style) : kelo::app::IDOK;
}

// Storage documents go as UTF-8 text; their own encoding is declared
// inside, so the bytes stay as written.
CString CFrameViewHost::GetClipboardText() {
  std::string text;
  // A failed read gives an empty string, which the caller cannot tell from empty text.
  return kelo::dialogs::CClipboardData::GetText(text) ? CString(text.c_str()) : CString();
}

void CFrameViewHost::SetClipboardText(const std::string& text) {
  static_cast<void>(kelo::dialogs::CClipboardData::PutText(text));
}

// A chosen name without an extension gets the default one.
bool CFrameViewHost::ChooseSaveFile(const CString& title, const CString& filter, const CString& extension,
                                    CString& path) {
  kelo::ui::FileRequest request;
  request.parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  request.title = kelo::text::AnsiToUtf8(title.str());
  request.filter = kelo::text::AnsiToUtf8(filter.str());
  const std::optional<std::string> chosen = kelo::ui::GetDialogProvider().ChooseFile(request);
  // A cancelled dialog leaves the caller's path as it was.
  if (!chosen || chosen->empty()) return false;
  std::string file = *chosen;
  // The extension is passed without its dot: with "txt", "report" becomes "report.txt", but
  // "report.v2" stays, since ".v2" already counts as an extension.
  if (!extension.IsEmpty() && std::filesystem::path(file).extension().empty()) file += "." + extension.str();
  path = CString(file.c_str());
  return true;
}

bool CFrameViewHost::ChooseFolder(const CString& title, CString& folder) {
  kelo::ui::FolderRequest request;
  request.parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  request.title = kelo::text::AnsiToUtf8(title.str());
  const std::optional<std::string> chosen = kelo::ui::GetDialogProvider().ChooseFolder(request);
  // As with the file chooser, the folder is written only after a choice.
  if (!chosen || chosen->empty()) return false;
  folder = CString(chosen->c_str());
  return true;
}

void CFrameViewHost::WriteMessage(const CString& text) {
  // With no message writer the text is dropped.
  if (kelo::dialogs::CMessageWriter* writer = kelo::dialogs::CMessageWriter::GetInstance()) writer->WriteMessage(text);
}

}  // namespace kelo::frame
