/*
 * Creates the content of a document window: first the document for a template id, then the window
 * that owns it, then the views that read it. Create adds the views to the window's vertical sizer,
 * sets the title, lays everything out and gives each view its initial update last. It binds no
 * storage itself; that is done through the document's AttachStorage.
 */
#include "frame/views/document_window.h"

#include <wx/sizer.h>

#include "frame/views/doc_list.h"
#include "frame/views/doc_user.h"
#include "frame/views/documents.h"
#include "frame/views/view_calendar.h"
#include "frame/views/view_list_files.h"
#include "frame/views/view_property_document.h"
#include "frame/views/view_protocol.h"
#include "frame/views/view_script.h"
#include "frame/views/view_settings.h"
#include "frame/views/view_user.h"
#include "frame/views/view_validator.h"
#include "platform/ui/child_window.h"

namespace kelo::views {
namespace {

// Needs the same kinds as the switch in Create: a kind known only here would give a window without
// views, and one known only there would not be reached, as Create returns early on null.
std::unique_ptr<CDocument> MakeDocument(UINT template_id, IViewHost& host) {
  switch (template_id) {
    case kTemplateSettings: return std::make_unique<CDocSettings>(host);
    case kTemplateRecords: return std::make_unique<CDocRecords>(host);
    case kTemplatePdfList: return std::make_unique<CDocPdfList>(host);
    case kTemplateUser: return std::make_unique<CDocUser>(host);
    case kTemplateScript: return std::make_unique<CDocScript>(host);
    case kTemplateScriptList: return std::make_unique<CDocScriptList>(host);
    case kTemplateProtocol: return std::make_unique<CDocProtocol>(host);
    case kTemplateValidator: return std::make_unique<CDocValidator>(host);
    case kTemplateRoutineTest: return std::make_unique<CDocRoutineTest>(host);
    case kTemplateServiceNote: return std::make_unique<CDocServiceNote>(host);
    case kTemplateCalendar: return std::make_unique<CDocCalendar>(host);
    default: return nullptr;
  }
}

}  // namespace

CDocumentWindow::CDocumentWindow(wxWindow* parent, kelo::PassKey<CDocumentWindow>,
                                 std::unique_ptr<CDocument> document)
    : wxPanel(parent), document_(std::move(document)) {
  // Must exist before the first AddView, which adds to GetSizer without a check.
  SetSizer(new wxBoxSizer(wxVERTICAL));
}

// The views read the document while they go.
CDocumentWindow::~CDocumentWindow() { DestroyChildren(); }

void CDocumentWindow::AddView(CView* view, int proportion) { GetSizer()->Add(view, proportion, wxEXPAND); }

CDocumentWindow* CDocumentWindow::Create(wxWindow* parent, UINT template_id, IViewHost& host) {
  std::unique_ptr<CDocument> document = MakeDocument(template_id, host);
  if (!document) return nullptr;
  auto* window =
      kelo::ui::MakeChildWindow<CDocumentWindow>(parent, kelo::PassKey<CDocumentWindow>(), std::move(document));
  // The window owns the document by now, so this reference is good for as long as the window
  // lives.
  CDocument& doc = window->GetDocument();
  switch (template_id) {
    case kTemplateSettings: window->AddView(kelo::ui::MakeChildWindow<CViewSettings>(window, doc), 1); break;
    case kTemplateRecords: window->AddView(kelo::ui::MakeChildWindow<CViewRecords>(window, doc), 1); break;
    case kTemplatePdfList: window->AddView(kelo::ui::MakeChildWindow<CViewPdfList>(window, doc), 1); break;
    case kTemplateUser: window->AddView(kelo::ui::MakeChildWindow<CViewUser>(window, doc), 1); break;
    case kTemplateScript: window->AddView(kelo::ui::MakeChildWindow<CViewScript>(window, doc), 1); break;
    case kTemplateScriptList: window->AddView(kelo::ui::MakeChildWindow<CViewScriptList>(window, doc), 1); break;
    case kTemplateProtocol: window->AddView(kelo::ui::MakeChildWindow<CViewProtocol>(window, doc), 1); break;
    case kTemplateValidator: window->AddView(kelo::ui::MakeChildWindow<CViewValidator>(window, doc), 1); break;
    // The routine test's form above, the records it covers below.
    case kTemplateRoutineTest:
      // Proportions 2 and 1 share the height: of 900 pixels the form gets 600 and the records 300,
      // unless a minimum size asks for more.
      window->AddView(kelo::ui::MakeChildWindow<CViewRoutineTest>(window, doc), 2);
      window->AddView(kelo::ui::MakeChildWindow<CViewRoutineTestRecords>(window, doc), 1);
      break;
    case kTemplateServiceNote: window->AddView(kelo::ui::MakeChildWindow<CViewServiceNote>(window, doc), 1); break;
    case kTemplateCalendar: window->AddView(kelo::ui::MakeChildWindow<CViewCalendar>(window, doc), 1); break;
    default: break;
  }
  doc.SetTitle();
  window->Layout();
  // Runs once all views exist, so a view can find its siblings through FindView. The loop walks
  // the document's live list, so OnInitialUpdate must not add or remove views.
  for (CView* view : doc.GetViews()) {
    view->Layout();
    view->OnInitialUpdate();
  }
  return window;
}

bool CDocumentWindow::OpenDatabaseFile(const CString& path, IViewHost& host) {
  // The document lives only for this call and gets no window or views.
  CDocDatabase database(host);
  return database.OnOpenDocument(path);
}

}  // namespace kelo::views
