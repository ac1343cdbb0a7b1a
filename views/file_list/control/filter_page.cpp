/*
 * Connects a container to the filter page: the page's window shows one folder's filter rows, and
 * the filter travels as text in a VT_BSTR. SetFolder loads the column settings and hands their
 * rows to the window existing at that moment, so the window has to be created first. GetFilter and
 * SetFilter need both the window and the settings. Exceptions in these calls end as E_FAIL, since
 * none may cross a COM interface.
 */
#include "views/file_list/control/filter_page.h"

#include "platform/oleaut/variant.h"
#include "platform/ui/child_window.h"
#include "views/file_list/control/text_convert.h"
#include "views/common/control_support.h"
#include "views/file_list/core/cache_location.h"

namespace kelo::views::file_list {
namespace {

// Holds a reference to the page, so the page outlives its window even when the container lets go
// first.
class CWindow : public CFilterPageWindow {
 public:
  CWindow(wxWindow* parent, int id, bool border, CComGuiFileListFilter* page)
      : CFilterPageWindow(parent, id, border), keep_(page->GetUnknown()), page_(page) {}
  // Runs before keep_ is released, so page_ is still valid here.
  ~CWindow() override { page_->OnWindowGone(); }

 private:
  CComPtr<IUnknown> keep_;
  CComGuiFileListFilter* page_;
};

// The two type parameters let the stored field and the caller's type differ.
template <class T, class V>
HRESULT Get(T* out, V value) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

}  // namespace

HRESULT CComGuiFileListFilter::CreateControlWindow(wxWindow* parent, int id, wxWindow** window) {
  if (!window) return E_POINTER;
  if (!parent) return E_INVALIDARG;
  // One window at a time; OnWindowGone makes room for the next.
  if (window_) return E_UNEXPECTED;
  try {
    // The border flag is read only here, so a later put_BorderVisible counts for the next window.
    window_ = kelo::ui::MakeChildWindow<CWindow>(parent, id, border_visible_ != VARIANT_FALSE, this);
    *window = window_;
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

void CComGuiFileListFilter::OnWindowGone() {
  window_ = nullptr;
  // The settings go with the window: a new window needs another SetFolder before filters work.
  configurator_.reset();
}

HRESULT CComGuiFileListFilter::put_LocaleID(ULONG locale) {
  locale_ = locale;
  return S_OK;
}
HRESULT CComGuiFileListFilter::get_LocaleID(ULONG* locale) { return Get(locale, locale_); }
HRESULT CComGuiFileListFilter::put_Enabled(VARIANT_BOOL on) {
  enabled_ = on;
  return S_OK;
}
HRESULT CComGuiFileListFilter::get_Enabled(VARIANT_BOOL* on) { return Get(on, enabled_); }
HRESULT CComGuiFileListFilter::put_TabStop(VARIANT_BOOL on) {
  tab_stop_ = on;
  return S_OK;
}
HRESULT CComGuiFileListFilter::get_TabStop(VARIANT_BOOL* on) { return Get(on, tab_stop_); }
HRESULT CComGuiFileListFilter::put_BorderVisible(VARIANT_BOOL on) {
  border_visible_ = on;
  return S_OK;
}
HRESULT CComGuiFileListFilter::get_BorderVisible(VARIANT_BOOL* on) { return Get(on, border_visible_); }
HRESULT CComGuiFileListFilter::put_Valid(VARIANT_BOOL on) {
  valid_ = on;
  return S_OK;
}
HRESULT CComGuiFileListFilter::get_Valid(VARIANT_BOOL* on) { return Get(on, valid_); }

// Old rows and settings are dropped first, so after a failure the previous folder's filter cannot
// be taken for the new one's. File type 0 picks the record cache, 1 the PDF cache, and 2 fails.
HRESULT CComGuiFileListFilter::SetFolder(BSTR path, ULONG file_type, VARIANT) {
  try {
    if (window_) window_->SetRows({});
    configurator_.reset();
    if (file_type != 0 && file_type != 1) return E_FAIL;
    auto configurator = std::make_unique<CColumnsConfigurator>();
    configurator->SetDatabaseFile(JoinCachePath(Utf8Of(path), file_type == 0 ? kRecordCacheName : kPdfCacheName));
    if (!configurator->CreateFolder()) return E_FAIL;
    // Taken over only once CreateFolder succeeded; until then the local pointer owns it.
    configurator_ = std::move(configurator);
    if (window_) window_->SetRows(configurator_->GetColumns()->GetFilterRows());
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

// A null pointer gives E_FAIL here, not E_POINTER as in the property getters. These early failures
// leave the caller's variant untouched.
HRESULT CComGuiFileListFilter::GetFilter(VARIANT* filter) {
  if (!filter || !configurator_ || !window_) return E_FAIL;
  try {
    if (window_->rows().empty()) return E_FAIL;
    // VariantInit frees nothing, so the caller must pass a variant that owns no value.
    VariantInit(filter);
    filter->vt = VT_BSTR;
    // Detach hands the string to the caller, who frees it with the variant.
    filter->bstrVal = BstrOf(window_->BuildFilter()).Detach();
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CComGuiFileListFilter::SetFilter(VARIANT filter) {
  // The type must be exactly VT_BSTR; a by-reference string is refused.
  if (!configurator_ || !window_ || filter.vt != VT_BSTR || filter.bstrVal == nullptr) return E_FAIL;
  try {
    const std::string text = Utf8Of(filter.bstrVal);
    // Empty text is an error, so this call cannot be used to clear the filter.
    if (text.empty()) return E_FAIL;
    return window_->LoadFilter(text) ? S_OK : E_FAIL;
  } catch (...) {
    return E_FAIL;
  }
}

// The ids are this page's own: SetFileSpecification is 1 here but 2 in the list control, and
// GetFilter is 2 here but 80 there.
std::span<const kelo::com::DispatchMember<CComGuiFileListFilter>> CComGuiFileListFilter::DispatchMembers() {
  using S = CComGuiFileListFilter;
  using kelo::com::DispatchCall;
  static const kelo::com::DispatchMember<S> members[] = {
      KELO_VIEW_PROPERTY(LocaleID, -705, VT_UI4, ulVal),
      KELO_VIEW_PROPERTY(Enabled, -514, VT_BOOL, boolVal),
      KELO_VIEW_PROPERTY(TabStop, -516, VT_BOOL, boolVal),
      KELO_VIEW_PROPERTY(BorderVisible, -519, VT_BOOL, boolVal),
      KELO_VIEW_PROPERTY(Valid, -524, VT_BOOL, boolVal),
      {u"SetFileSpecification", 1, DISPATCH_METHOD, {VT_BSTR, VT_UI4, VT_VARIANT},
       [](S& s, DispatchCall& c) { return s.SetFolder(c[0].bstrVal, c[1].ulVal, c[2]); }},
      {u"GetFilter", 2, DISPATCH_METHOD, {}, [](S& s, DispatchCall& c) { return s.GetFilter(c.result); }},
      {u"SetFilter", 3, DISPATCH_METHOD, {VT_VARIANT}, [](S& s, DispatchCall& c) { return s.SetFilter(c[0]); }},
  };
  return members;
}

}  // namespace kelo::views::file_list
