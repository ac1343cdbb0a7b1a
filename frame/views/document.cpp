/*
 * Keeps a document's storage, path and title and passes updates and commands on to its views.
 * Views enter the list in their constructor and leave it in their destructor, so the document must
 * outlive them. AttachStorage sets storage and path first, then lets the subclass react, and only
 * then rebuilds the title and updates the views, which can therefore rely on all of it.
 */
#include "frame/views/document.h"

#include <algorithm>

#include "platform/corelib/storage_client/kelo_property.h"
#include "frame/app/file_system_handler.h"

namespace kelo::views {

using kelo::corelib::CKeloStorage;

CString DocumentString(UINT template_id, int field) {
  CString all;
  if (!all.LoadString(template_id)) return CString();
  const std::string text = all.GetString();
  std::size_t begin = 0;
  // Each round steps past one line feed: with A, B and C on three lines, field 1 starts at index 2
  // and yields B. For the last field the length runs past the end and substr cuts it.
  for (int i = 0; i < field; ++i) {
    begin = text.find('\n', begin);
    if (begin == std::string::npos) return CString();
    ++begin;
  }
  return CString(text.substr(begin, text.find('\n', begin) - begin).c_str());
}

CView::CView(wxWindow* parent, CDocument& document) : wxPanel(parent), document_(document) {
  document_.AddView(this);
}

CView::~CView() { document_.RemoveView(this); }

void CDocument::RemoveView(CView* view) { views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end()); }

void CDocument::AttachStorage(const CKeloStorage& storage) {
  if (!storage.IsValid()) return;
  storage_ = storage;
  const auto* names = kelo::app::CFileSystemHandler::GetInstance();
  path_ = names ? names->GetRecordFileName(storage_, true, 0) : storage_.GetPath();
  OnStorageAttached();
  SetTitle();
  UpdateAllViews();
}

void CDocument::SetTitle() {
  CString title = DocumentString(template_id_, kDocStringName);
  if (HasNameInTitle() && storage_.IsValid()) {
    const CKeloStorage information = storage_.GetStorage(kClassDeviceInformation);
    const CString name = information.IsValid() ? information.GetProperty(4).Build() : CString();
    if (!name.IsEmpty()) title += CString(": ") + name;
  }
  title_ = title;
  if (title_changed_) title_changed_();
}

void CDocument::UpdateAllViews() {
  // A view may go while another updates; work on a copy.
  const std::vector<CView*> views = views_;
  for (CView* view : views) view->OnUpdate();
}

bool CDocument::OnCommand(UINT command) {
  const std::vector<CView*> views = views_;
  for (CView* view : views)
    if (view->OnCommand(command)) return true;
  return OnDocumentCommand(command);
}

std::optional<bool> CDocument::GetCommandState(UINT command) {
  // Walks the live list, so GetCommandState of a view must not add or remove views.
  for (CView* view : views_)
    if (std::optional<bool> state = view->GetCommandState(command)) return state;
  return GetDocumentCommandState(command);
}

}  // namespace kelo::views
