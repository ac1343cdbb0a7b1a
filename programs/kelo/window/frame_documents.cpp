/*
 * Keeps the open documents as notebook pages and opens files into them. The notebook itself is the
 * only list of pages: GetDocuments reads it anew, and finding, closing and asking all build on
 * that. OpenDocumentFile picks a template by extension, lets CreateDocument reuse or add the page,
 * lets a registered content maker fill a new one, then records the file and activates the page.
 * View host and content makers must be set before the pages that need them are created. The
 * changed_ callback runs after each page added, activated or closed.
 */
#include "programs/kelo/window/frame_documents.h"

#include <filesystem>

#include <wx/aui/auibook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/text/code_page.h"
#include "platform/corelib/system/file_helpers.h"
#include "frame/app/documents/multi_doc_template_friend.h"
#include "frame/app/profile_settings.h"
#include "frame/app/resource_library.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "frame/views/doc_list.h"
#include "frame/views/view_command_ids.h"
#include "platform/ui/child_window.h"

namespace kelo::frame {

using kelo::corelib::CKeloStorage;

namespace {

using kelo::app::CMultiDocTemplateFriend;
using kelo::app::CProfileSettings;

// String resource ids: the first text is searched by IsTransferFile, the second labels the last
// entry of OpenFilter.
constexpr UINT kStrTransferFilter = 503;
constexpr UINT kStrAllFilesFilter = 61442;

std::string Lowered(std::string text) {
  // The cast to unsigned char matters: tolower is undefined for negative values, which bytes above
  // 127 have where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

CChildFrame::CChildFrame(wxWindow* parent, UINT template_id, const CString& path, CFrameDocuments* documents,
                         kelo::views::IViewHost* host)
    : wxPanel(parent), template_id_(template_id), path_(path), documents_(documents) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // Create may give no window for a template; the page then falls back to a label with its path,
  // as it does without a host.
  if (host) window_ = kelo::views::CDocumentWindow::Create(this, template_id, *host);
  if (window_) {
    sizer->Add(window_, 1, wxEXPAND);
    // The window is a child of this page, so the page that the callback captures is there as long
    // as the window is in use.
    window_->GetDocument().SetTitleChanged([this] { ShowTitle(); });
  } else {
    sizer->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(kelo::corelib::NativePath(path))), 0, wxALL, 12);
  }
  SetSizer(sizer);
}

void CChildFrame::Activate() {
  if (documents_) documents_->ActivateDocument(this);
}

void CChildFrame::AttachStorage(const CKeloStorage& storage) {
  if (kelo::views::CDocument* document = GetDocument()) document->AttachStorage(storage);
}

void CChildFrame::SetPreselectedPage(int kind) {
  if (kelo::views::CDocument* document = GetDocument()) document->SetPreselectedPage(kind);
}

void CChildFrame::ShowFolder(const CString& folder) {
  // The cast gives null both for another kind of document and for a page without one, so either is
  // ignored.
  if (auto* list = dynamic_cast<kelo::views::CDocList*>(GetDocument())) list->SetPath(folder);
}

// Loops over a copy of the child list, because destroying a child takes it out of the original.
// SetSizer then deletes the old sizer and takes over the new one.
void CChildFrame::SetContent(wxWindow* content) {
  // The file name's label goes; the content is a child of the page already.
  for (wxWindow* child : wxWindowList(GetChildren()))
    if (child != content) child->Destroy();
  content_ = content;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(content, 1, wxEXPAND);
  SetSizer(sizer);
  Layout();
}

// Before the page is in the notebook it has no index and nothing happens, which is why
// CreateDocument calls this again after AddPage.
void CChildFrame::ShowTitle() {
  if (!documents_ || !GetDocument()) return;
  const int page = documents_->client().GetPageIndex(this);
  if (page != wxNOT_FOUND)
    documents_->client().SetPageText(static_cast<size_t>(page), kelo::dialogs::ToWx(GetDocument()->GetTitle()));
}

UINT CFrameDocuments::TemplateOfExtension(const CString& extension) {
  const std::string wanted = Lowered(extension.GetString());
  // Without this check a file with no extension would match a template whose extension string is
  // empty.
  if (wanted.empty()) return 0;
  // The first template that claims the extension wins, so the order of the templates decides
  // between two.
  for (const CMultiDocTemplateFriend& tmpl : CMultiDocTemplateFriend::GetTemplates())
    if (Lowered(tmpl.GetDocString(CMultiDocTemplateFriend::filterExt).GetString()) == wanted)
      return tmpl.GetResourceId();
  return 0;
}

std::string CFrameDocuments::OpenFilter() {
  std::string filter;
  for (const CMultiDocTemplateFriend& tmpl : CMultiDocTemplateFriend::GetTemplates()) {
    const std::string name = tmpl.GetDocString(CMultiDocTemplateFriend::filterName).GetString();
    const std::string extension = tmpl.GetDocString(CMultiDocTemplateFriend::filterExt).GetString();
    // A template lacking either string is left out, since the filter has to stay in pairs of label
    // and pattern.
    if (!name.empty() && !extension.empty()) filter += name + "|*" + extension + "|";
  }
  const auto all = kelo::app::CResourceLibrary::GetInstance().GetString(kStrAllFilesFilter);
  return filter + (all ? kelo::text::Utf16ToUtf8(*all) : std::string("*.*")) + "|*|";
}

bool CFrameDocuments::IsTransferFile(const CString& path) {
  // Builds the pattern as the filter text spells it: "C:\In\Answer.ABC" gives "*.abc", which is
  // then looked for in the lowered filter.
  const std::string pattern = "*" + Lowered(std::filesystem::path(kelo::corelib::NativePath(path)).extension().string());
  const auto filter = kelo::app::CResourceLibrary::GetInstance().GetString(kStrTransferFilter);
  return filter && Lowered(kelo::text::Utf16ToUtf8(*filter)).find(pattern) != std::string::npos;
}

CChildFrame* CFrameDocuments::GetDocument(UINT template_id, const CString& path) const {
  // Pages without a path are new documents and never match, so each request for one makes another
  // page.
  if (path.IsEmpty()) return nullptr;
  // Paths are compared as text apart from letter case; a relative and a full path to one file
  // count as two documents.
  for (CChildFrame* document : GetDocuments())
    if (document->template_id() == template_id && Lowered(document->path().GetString()) == Lowered(path.GetString()))
      return document;
  return nullptr;
}

CChildFrame* CFrameDocuments::CreateDocument(UINT template_id, const CString& path, bool* existed) {
  if (existed) *existed = false;
  const CMultiDocTemplateFriend* tmpl = CMultiDocTemplateFriend::Find(template_id);
  if (!tmpl) return nullptr;
  if (CChildFrame* open = GetDocument(template_id, path)) {
    if (existed) *existed = true;
    return open;
  }
  auto* document = kelo::ui::MakeChildWindow<CChildFrame>(&client_, template_id, path, this, host_);
  const std::string title = path.IsEmpty()
                                ? std::string(tmpl->GetDocString(CMultiDocTemplateFriend::docName).GetString())
                                : std::filesystem::path(kelo::corelib::NativePath(path)).filename().string();
  // Added as the selected page. The title is the file name, or the template's document name
  // without a path, until the document's own title replaces it below.
  client_.AddPage(document, wxString::FromUTF8(title), true);
  if (document->GetDocument()) document->ShowTitle();
  if (changed_) changed_();
  return document;
}

CChildFrame* CFrameDocuments::OpenDocumentFile(const CString& path) {
  if (path.IsEmpty() || IsTransferFile(path)) return nullptr;
  std::error_code error;
  const std::filesystem::path file(kelo::corelib::NativePath(path));
  if (!std::filesystem::is_regular_file(file, error)) return nullptr;
  const UINT template_id = TemplateOfExtension(file.extension().string().c_str());
  if (template_id == 0) return nullptr;
  // Handled before any page is made. The result is null even when the database was opened, and the
  // file does not enter the recent list.
  if (template_id == kelo::views::kTemplateDatabase) {
    if (host_) kelo::views::CDocumentWindow::OpenDatabaseFile(path, *host_);
    return nullptr;
  }
  bool existed = false;
  CChildFrame* document = CreateDocument(template_id, path, &existed);
  const auto maker = makers_.find(template_id);
  // The maker runs for a new page only; a page that existed keeps its content. When it fails,
  // closing destroys the page, so the pointer must not be returned.
  if (document && !existed && maker != makers_.end() && !maker->second(*document, path)) {
    CloseDocument(document);
    return nullptr;
  }
  // The menus that activating rebuilds list the file among the recent ones.
  if (document) {
    AddRecentFile(path);
    ActivateDocument(document);
  }
  return document;
}

void CFrameDocuments::ActivateDocument(CChildFrame* document) {
  const int page = client_.GetPageIndex(document);
  // The page shown already is not selected again: that moves the
  // keyboard into the main window, which brings that window over a dialog
  // of the document's that asked for it (the release wizard does, each
  // time it becomes active).
  if (page != wxNOT_FOUND && page != client_.GetSelection()) client_.SetSelection(static_cast<size_t>(page));
  // Runs even if the page was selected already, so that what depends on the documents is
  // refreshed.
  if (changed_) changed_();
}

// Asks nobody: callers that must respect a refusal call MayClose first. DeletePage destroys the
// page, so the pointer is dead afterwards.
void CFrameDocuments::CloseDocument(CChildFrame* document) {
  const int page = client_.GetPageIndex(document);
  if (page != wxNOT_FOUND) client_.DeletePage(static_cast<size_t>(page));
  if (changed_) changed_();
}

bool CFrameDocuments::MayClose(CChildFrame* document) {
  // The page's own query comes first; when it refuses, the document is not asked to save.
  if (document && !document->CanClose()) return false;
  kelo::views::CDocument* shown = document ? document->GetDocument() : nullptr;
  return !shown || shown->SaveModified();
}

// Closes nothing itself; pages after the first refusal are not asked.
bool CFrameDocuments::MayCloseAll() {
  for (CChildFrame* document : GetDocuments())
    if (!MayClose(document)) return false;
  return true;
}

CChildFrame* CFrameDocuments::FindDocument(const kelo::views::CDocument* document) const {
  // A null document must be ruled out, or it would match the first page that has no document
  // window.
  for (CChildFrame* page : GetDocuments())
    if (document && page->GetDocument() == document) return page;
  return nullptr;
}

void CFrameDocuments::CloseDocuments(DWORD bits) {
  for (const CMultiDocTemplateFriend& tmpl : CMultiDocTemplateFriend::GetTemplates()) {
    // Example: bits 6 closes templates with close bit 2 or 4; one with close bit 0 is never closed
    // here. No page is asked first.
    if ((bits & tmpl.GetCloseBit()) == 0) continue;
    // GetDocuments returns a copy, so removing pages inside the loop does not disturb it.
    for (CChildFrame* document : GetDocuments())
      if (document->template_id() == tmpl.GetResourceId()) CloseDocument(document);
  }
}

std::vector<CChildFrame*> CFrameDocuments::GetDocuments() const {
  std::vector<CChildFrame*> documents;
  // In page order; pages that are not child frames are skipped.
  for (size_t i = 0; i < client_.GetPageCount(); ++i)
    if (auto* document = dynamic_cast<CChildFrame*>(client_.GetPage(i))) documents.push_back(document);
  return documents;
}

std::vector<CString> CFrameDocuments::RecentFiles() {
  std::vector<CString> files;
  for (int i = 1; i <= kRecentFiles; ++i) {
    const CString key = CString("File") + std::to_string(i).c_str();
    const CString file = CProfileSettings::GetProfileString(kRecentFileSection, key, "");
    if (!file.IsEmpty()) files.push_back(file);
  }
  return files;
}

void CFrameDocuments::AddRecentFile(const CString& path) {
  // The new path leads and its older entry is dropped, letter case ignored. With A, B, C, D
  // stored, opening c gives c, A, B, D; opening E gives E, A, B, C, and D falls out.
  std::vector<CString> files{path};
  for (const CString& file : RecentFiles())
    if (Lowered(file.GetString()) != Lowered(path.GetString())) files.push_back(file);
  for (int i = 1; i <= kRecentFiles; ++i) {
    const CString key = CString("File") + std::to_string(i).c_str();
    // Places beyond the list are written empty, which clears old entries; RecentFiles skips them.
    const CString value = i <= static_cast<int>(files.size()) ? files[static_cast<size_t>(i - 1)] : CString();
    CProfileSettings::WriteProfileString(kRecentFileSection, key, value);
  }
}

}  // namespace kelo::frame
