// CFrameDocuments: the main window's documents, one page of its client
// area each, under the thirteen document templates (document_templates.h). A
// document is found by its template and its path (letter case ignored);
// opening a file chooses the template whose document string claims the
// file's extension and reuses a page that shows the file already. Every
// file opened is put first in the recent-file list of the profile
// ("Recent File List", "File1" ... "File4").
//
// The pages are child frames (CChildFrame); a page of a kind that has its
// document window (frame/views) shows it, any other page names the file
// only. A page whose document says it must not close yet stays.
//
// GUI thread only; the notebook outlives the object.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <wx/panel.h>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "frame/dialogs/device_window_host.h"
#include "frame/views/document_window.h"

class wxAuiNotebook;

namespace kelo::frame {

inline constexpr int kRecentFiles = 4;
inline constexpr const char* kRecentFileSection = "Recent File List";

class CFrameDocuments;

class CChildFrame : public wxPanel, public kelo::dialogs::IFrameDocument {
 public:
  // With a host, a page of a kind that has its document window shows it.
  CChildFrame(wxWindow* parent, UINT template_id, const CString& path, CFrameDocuments* documents,
              kelo::views::IViewHost* host);
  UINT template_id() const { return template_id_; }
  // The path the page was opened for (it is found by).
  const CString& path() const { return path_; }
  // The document of the page's window, none for a page that names a file.
  kelo::views::CDocument* GetDocument() const { return window_ ? &window_->GetDocument() : nullptr; }

  // IFrameDocument
  void Activate() override;
  void AttachStorage(const kelo::corelib::CKeloStorage& storage) override;
  void SetPreselectedPage(int kind) override;
  void ShowFolder(const CString& folder) override;

  // The tab shows the document's title.
  void ShowTitle();

  // A window of the document's own in place of the file name (the record
  // window); the page owns it.
  void SetContent(wxWindow* content);
  wxWindow* GetContent() const { return content_; }
  // Asked before the user closes the page; none: it may always close.
  void SetCloseQuery(std::function<bool()> query) { close_query_ = std::move(query); }
  bool CanClose() const { return !close_query_ || close_query_(); }

 private:
  UINT template_id_;
  CString path_;
  CFrameDocuments* documents_;
  kelo::views::CDocumentWindow* window_ = nullptr;
  wxWindow* content_ = nullptr;
  std::function<bool()> close_query_;
};

class CFrameDocuments {
 public:
  // `changed` runs whenever a document came, went or was activated.
  CFrameDocuments(wxAuiNotebook& client, std::function<void()> changed)
      : client_(client), changed_(std::move(changed)) {}
  // The host of the document windows; none shows every page as its file.
  void SetViewHost(kelo::views::IViewHost* host) { host_ = host; }
  // Puts a template's own window into a page that opens a file; false when
  // the file cannot be shown, and the page goes again.
  using ContentMaker = std::function<bool(CChildFrame& page, const CString& path)>;
  void SetContentMaker(UINT template_id, ContentMaker maker) { makers_[template_id] = std::move(maker); }

  // The template whose document string claims the extension (".vsf"),
  // 0 when none does.
  static UINT TemplateOfExtension(const CString& extension);
  // The open dialog's filter: each template's filter name and extension,
  // then all files ("Records (*.vsf)|*.vsf|...|All files (*.*)|*.*|").
  static std::string OpenFilter();
  // Whether the file is a configuration transfer (its extension is among
  // the release responses' filter), which opens no document.
  static bool IsTransferFile(const CString& path);

  CChildFrame* GetDocument(UINT template_id, const CString& path) const;
  // The open document or a new one; none for an unknown template.
  CChildFrame* CreateDocument(UINT template_id, const CString& path, bool* existed);
  // Opens a file as the document of its extension; none for a transfer
  // file, a file of no template, a file that does not exist or one that
  // the template's own window cannot show. A database file switches the
  // database engine to it and opens no page.
  CChildFrame* OpenDocumentFile(const CString& path);
  void ActivateDocument(CChildFrame* document);
  void CloseDocument(CChildFrame* document);
  // The page and its document let it close (the notebook's close button
  // asks).
  static bool MayClose(CChildFrame* document);
  // Every page lets it close, asked one after the other until one refuses.
  bool MayCloseAll();
  CChildFrame* FindDocument(const kelo::views::CDocument* document) const;
  wxAuiNotebook& client() const { return client_; }
  // Closes the documents of every template whose close bit is set.
  void CloseDocuments(DWORD bits);
  std::vector<CChildFrame*> GetDocuments() const;
  // The files opened last, the latest first, kRecentFiles at the most.
  static std::vector<CString> RecentFiles();

 private:
  static void AddRecentFile(const CString& path);

  wxAuiNotebook& client_;
  std::function<void()> changed_;
  kelo::views::IViewHost* host_ = nullptr;
  std::map<UINT, ContentMaker> makers_;
};

}  // namespace kelo::frame
