// CDocumentWindow: the content of one document window: the document of a
// template with its views, made by kind. The window owns the document; the
// views are its children and go before the document does. The record
// document is not one of these kinds.
//
// GUI thread only.
#pragma once

#include <memory>

#include <wx/panel.h>

#include "frame/views/document.h"
#include "platform/base/pass_key.h"

namespace kelo::views {

class CDocumentWindow : public wxPanel {
 public:
  // The window of the template's kind with its views, or none for a
  // template that is none of these kinds (or the database document,
  // which has no window).
  static CDocumentWindow* Create(wxWindow* parent, UINT template_id, IViewHost& host);
  CDocumentWindow(wxWindow* parent, kelo::PassKey<CDocumentWindow>, std::unique_ptr<CDocument> document);
  ~CDocumentWindow() override;

  CDocument& GetDocument() const { return *document_; }
  // Opens a database file with the database document; false always, as
  // no window stays open.
  static bool OpenDatabaseFile(const CString& path, IViewHost& host);

 private:
  void AddView(CView* view, int proportion);

  std::unique_ptr<CDocument> document_;
};

}  // namespace kelo::views
