/*
 * Implements the column page and the sorting page as one template, with kSorting choosing which
 * pair of lists is shown and saved. SetFolder opens the catalogue and fills the window, the user
 * changes only the window's copies, and Commit writes both lists and lets the catalogue go. The
 * window has to exist before SetFolder, which is what fills it. Exceptions end as E_FAIL, since
 * none may cross a COM boundary.
 */
#include "views/file_list/control/option_page.h"

#include "platform/ui/child_window.h"
#include "views/file_list/control/text_convert.h"
#include "views/common/control_support.h"
#include "views/file_list/core/cache_location.h"

namespace kelo::views::file_list {
namespace {

// The page's window keeps the page alive while it lives.
template <class Page>
class CPageWindow : public COptionPageWindow {
 public:
  CPageWindow(wxWindow* parent, int id, bool sorting, bool border, Page* page)
      : COptionPageWindow(parent, id, sorting, border), keep_(page->GetUnknown()), page_(page) {}
  // The body runs before keep_ is released, so the page is still alive during this call even if
  // the window held the last reference.
  ~CPageWindow() override { page_->OnWindowGone(); }

 private:
  CComPtr<IUnknown> keep_;
  Page* page_;
};

}  // namespace

template <class Face, bool kSorting>
HRESULT CComGuiFileListPage<Face, kSorting>::CreateControlWindow(wxWindow* parent, int id, wxWindow** window) {
  if (!window) return E_POINTER;
  if (!parent) return E_INVALIDARG;
  // One window at a time; OnWindowGone clears the pointer and makes a new one possible.
  if (window_) return E_UNEXPECTED;
  try {
    // The border is read here only, so a later put_BorderVisible takes effect with the next
    // window.
    window_ = kelo::ui::MakeChildWindow<CPageWindow<CComGuiFileListPage>>(parent, id, kSorting, border_visible_ != VARIANT_FALSE, this);
    *window = window_;
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

template <class Face, bool kSorting>
void CComGuiFileListPage<Face, kSorting>::OnWindowGone() {
  window_ = nullptr;
  // Closing the window drops the binding, so a Commit that comes afterwards writes nothing and
  // still returns S_OK.
  configurator_.reset();
}

template <class Face, bool kSorting>
HRESULT CComGuiFileListPage<Face, kSorting>::SetFolder(BSTR path, ULONG file_type, VARIANT) {
  if (file_type != 0 && file_type != 1) return E_FAIL;
  try {
    // Built in a local and moved into the member only after CreateFolder succeeds, so a failure up
    // to there leaves the earlier binding in place.
    auto configurator = std::make_unique<CColumnsConfigurator>();
    configurator->SetDatabaseFile(JoinCachePath(Utf8Of(path), file_type == 0 ? kRecordCacheName : kPdfCacheName));
    if (!configurator->CreateFolder()) return E_FAIL;
    configurator_ = std::move(configurator);
    CTableColumns& columns = *configurator_->GetColumns();
    if (window_) {
      if (kSorting)
        window_->Fill(columns.GetSortingList(true), columns.GetSortingList(false));
      else
        window_->Fill(columns.GetVisibilityList(true), columns.GetVisibilityList(false));
    }
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

template <class Face, bool kSorting>
HRESULT CComGuiFileListPage<Face, kSorting>::Commit() {
  if (!configurator_) return S_OK;
  try {
    CTableColumns& columns = *configurator_->GetColumns();
    if (window_) {
      if (kSorting) {
        // The flag is the one with which SetFolder read the list: true for the left side, false
        // for the right.
        columns.SaveSortingList(window_->left(), true);
        columns.SaveSortingList(window_->right(), false);
      } else {
        columns.SaveVisibilityList(window_->left(), true);
        columns.SaveVisibilityList(window_->right(), false);
      }
    }
    // Reached only when both saves went through. After an exception the binding remains, and
    // Commit can be called again.
    configurator_.reset();
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

template <class Face, bool kSorting>
std::span<const kelo::com::DispatchMember<CComGuiFileListPage<Face, kSorting>>>
CComGuiFileListPage<Face, kSorting>::DispatchMembers() {
  using S = CComGuiFileListPage;
  using kelo::com::DispatchCall;
  // SetFolder goes by another name for callers through IDispatch. The indexes into c follow the
  // order of the types listed in the entry.
  static const kelo::com::DispatchMember<S> members[] = {
      KELO_VIEW_PROPERTY(LocaleID, -705, VT_UI4, ulVal),
      KELO_VIEW_PROPERTY(Enabled, -514, VT_BOOL, boolVal),
      KELO_VIEW_PROPERTY(TabStop, -516, VT_BOOL, boolVal),
      KELO_VIEW_PROPERTY(BorderVisible, -519, VT_BOOL, boolVal),
      KELO_VIEW_PROPERTY(Valid, -524, VT_BOOL, boolVal),
      {u"SetFileSpecification", 1, DISPATCH_METHOD, {VT_BSTR, VT_UI4, VT_VARIANT},
       [](S& s, DispatchCall& c) { return s.SetFolder(c[0].bstrVal, c[1].ulVal, c[2]); }},
      {u"Commit", 2, DISPATCH_METHOD, {}, [](S& s, DispatchCall&) { return s.Commit(); }},
  };
  return members;
}

// The member bodies are in this file, so only the combinations instantiated here can be linked. A
// third page needs a line here and its extern counterpart in the header.
template class CComGuiFileListPage<IGuiFileListColumns, false>;
template class CComGuiFileListPage<IGuiFileListSorting, true>;

}  // namespace kelo::views::file_list
