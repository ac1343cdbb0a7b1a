/*
 * Shows the files of a folder in a list window and offers that list to a container through COM
 * calls and events. SetFolder opens the folder's cache with a reader, starts a searcher and sets a
 * watch whose callback starts another scan. The searcher reports to a Listener, which posts to the
 * GUI thread, where Refresh brings the cache into the window. OnWindowGone undoes all this, so
 * calls that need the window or the reader test for them first.
 */
#include "views/file_list/control/file_list_view.h"

#include <atomic>

#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/safearray.h"
#include "platform/ui/child_window.h"
#include "platform/ui/gui_thread.h"
#include "views/file_list/control/file_list_window.h"
#include "views/file_list/control/text_convert.h"
#include "views/file_list/core/cache_location.h"
#include "views/file_list/core/record_columns.h"

namespace kelo::views::file_list {

// Carries the scan's notices to the GUI thread: one posted call for any
// number of notices, and none to a control that let go of it.
class CComGuiFileListView::Listener : public CacheListener, public std::enable_shared_from_this<Listener> {
 public:
  // The control is held as a plain pointer, so its owner must call Detach before it goes away.
  explicit Listener(CComGuiFileListView* control) : control_(control) {}
  // GUI thread.
  void Detach() { control_ = nullptr; }
  CComGuiFileListView* control() const { return control_; }

  void OnCacheChanged() override {
    // The first notice sets the flag and posts; later ones return here until the post has run. A
    // hundred notices before then give one refresh.
    if (pending_.exchange(true)) return;
    // Captures a weak pointer, so a queued call does not keep the listener alive.
    ui::GuiThread::Post([weak = weak_from_this()] {
      auto self = weak.lock();
      if (!self) return;
      // Cleared before the refresh: a notice arriving while the refresh reads the cache then posts
      // another one. Cleared afterwards, that notice would be lost.
      self->pending_ = false;
      if (self->control_ != nullptr) self->control_->OnCacheChanged();
    });
  }

 private:
  CComGuiFileListView* control_;  // GUI thread only
  std::atomic<bool> pending_{false};
};

namespace {

// Turns exceptions into E_FAIL, because they must not cross a COM boundary.
template <class Body>
HRESULT Guarded(Body body) {
  try {
    return body();
  } catch (...) {
    return E_FAIL;
  }
}

template <class T>
HRESULT Out(T* out, T value) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

// Overwrites the VARIANT without clearing it, so it must not own anything on entry. The string
// then belongs to whoever holds the VARIANT.
void PutText(VARIANT* out, const std::string& utf8) {
  VariantInit(out);
  out->vt = VT_BSTR;
  out->bstrVal = BstrOf(utf8).Detach();
}

}  // namespace

CComGuiFileListView::CComGuiFileListView() { AddConnectionPoint(&events_); }

CComGuiFileListView::~CComGuiFileListView() {
  // The watch goes first, because its callback uses this object to start scans. Detach then makes
  // notices already posted harmless, and the scan is asked to stop without being waited for.
  watch_.reset();
  if (listener_) listener_->Detach();
  if (searcher_) searcher_->RequestStop();
}

HRESULT CComGuiFileListView::CreateControlWindow(wxWindow* parent, int id, wxWindow** window) {
  if (!window) return E_POINTER;
  if (!parent) return E_INVALIDARG;
  // One window at a time. OnWindowGone resets both members, after which a window can be created
  // again.
  if (window_ || listener_) return E_UNEXPECTED;
  return Guarded([&] {
    listener_ = std::make_shared<Listener>(this);
    window_ = kelo::ui::MakeChildWindow<CFileListWindow>(parent, id, this, border_visible_);
    ApplyExtent();
    *window = window_;
    return S_OK;
  });
}

wxWindow* CComGuiFileListView::GetControlWindow() { return window_; }

void CComGuiFileListView::OnWindowGone() {
  watch_.reset();
  // The scan ends on its own after the file at hand; nothing waits for it.
  if (searcher_) searcher_->RequestStop();
  searcher_.reset();
  if (listener_) listener_->Detach();
  listener_.reset();
  // The widths come from the window and are stored through the reader, so this has to happen
  // before the reader is closed and window_ is cleared.
  if (reader_ && reader_->GetColumns() && window_) reader_->GetColumns()->SaveWidths(window_->ColumnWidths());
  if (reader_) reader_->Close();
  reader_.reset();
  window_ = nullptr;
}

HRESULT CComGuiFileListView::put_LocaleID(ULONG locale) {
  locale_ = locale;
  return S_OK;
}
HRESULT CComGuiFileListView::get_LocaleID(ULONG* locale) { return Out(locale, locale_); }
HRESULT CComGuiFileListView::put_Enabled(VARIANT_BOOL enabled) {
  // Any value but 0 counts as true and reads back as VARIANT_TRUE: 1 goes in, -1 comes out.
  enabled_ = enabled != VARIANT_FALSE;
  dirty_ = true;
  if (window_) window_->Enable(enabled_);
  return S_OK;
}
HRESULT CComGuiFileListView::get_Enabled(VARIANT_BOOL* enabled) {
  return Out(enabled, enabled_ ? VARIANT_TRUE : VARIANT_FALSE);
}
HRESULT CComGuiFileListView::put_TabStop(VARIANT_BOOL tab_stop) {
  tab_stop_ = tab_stop != VARIANT_FALSE;
  dirty_ = true;
  return S_OK;
}
HRESULT CComGuiFileListView::get_TabStop(VARIANT_BOOL* tab_stop) {
  return Out(tab_stop, tab_stop_ ? VARIANT_TRUE : VARIANT_FALSE);
}
HRESULT CComGuiFileListView::put_BorderVisible(VARIANT_BOOL visible) {
  // CreateControlWindow hands the value to the new window; this call does not touch an existing
  // one.
  border_visible_ = visible != VARIANT_FALSE;
  dirty_ = true;
  return S_OK;
}
HRESULT CComGuiFileListView::get_BorderVisible(VARIANT_BOOL* visible) {
  return Out(visible, border_visible_ ? VARIANT_TRUE : VARIANT_FALSE);
}
HRESULT CComGuiFileListView::get_Mode(ULONG* mode) { return mode ? Out(mode, mode_) : E_FAIL; }
HRESULT CComGuiFileListView::put_Mode(ULONG mode) {
  mode_ = mode;
  dirty_ = true;
  return S_OK;
}

HRESULT CComGuiFileListView::SetFolder(BSTR path, ULONG file_type, VARIANT filter) {
  if (!window_) return E_FAIL;
  if (file_type != 0 && file_type != 1) return E_FAIL;
  return Guarded([&] {
    const std::string folder = Utf8Of(path);
    const char* name = file_type == 0 ? kRecordCacheName : kPdfCacheName;
    // The same folder and type keep the open reader with its columns, but the scan, the watch and
    // the filter below are started anew.
    if (!reader_ || folder != reader_folder_ || file_type != reader_type_) {
      // Another folder or type has its own cache.
      if (reader_) {
        if (reader_->GetColumns()) reader_->GetColumns()->SaveWidths(window_->ColumnWidths());
        reader_->Close();
      }
      reader_ = std::make_unique<CCacheReader>();
      reader_folder_ = folder;
      reader_type_ = file_type;
      reader_->SetDatabaseFile(JoinCachePath(folder, name));
      reader_->CreateFolder();
    }
    // Posts a refresh, so that what the cache already holds appears without waiting for the scan.
    listener_->OnCacheChanged();
    StartScan();
    watch_ = std::make_unique<CFolderWatch>(file_type == 0 ? ".vsf" : ".pdf", [this] { StartScan(); });
    watch_->Watch(folder);
    // Comes last because it needs the reader. Its result is not passed on, so the folder stays set
    // even when the filter is refused.
    SetFilter(filter);
    return S_OK;
  });
}

void CComGuiFileListView::StartScan() {
  // Without a listener the window is gone, and a late call from the watch does nothing.
  if (!listener_) return;
  auto searcher = std::make_shared<CFileSearcher>();
  searcher->SetListener(listener_);
  searcher->SetMode(reader_type_ == 0 ? FileType::kRecordFiles : FileType::kPdfDocuments);
  // Listener and mode are set before the start. The previous searcher is handed over to the new
  // one, which leaves searcher_ empty until the next line.
  searcher->Start(reader_folder_, reader_type_ == 0 ? kRecordCacheName : kPdfCacheName, std::move(searcher_));
  searcher_ = std::move(searcher);
}

// Gives an empty name when there is no list or no row; callers take that as no file.
std::string CComGuiFileListView::FileOf(long row) const {
  if (!reader_ || !reader_->GetList() || row < 0) return {};
  return reader_->GetList()->GetFile(static_cast<int>(row));
}

HRESULT CComGuiFileListView::GetFocusedItem(VARIANT* item) {
  if (!item) return E_POINTER;
  // Done before the first failure return, so that the caller may clear the VARIANT whatever the
  // result.
  VariantInit(item);
  if (!window_) return E_FAIL;
  return Guarded([&] {
    const std::string file = FileOf(window_->FocusedRow());
    if (file.empty()) return E_FAIL;
    PutText(item, file);
    return S_OK;
  });
}

HRESULT CComGuiFileListView::GetSelectedItems(VARIANT* items) {
  if (!items) return E_POINTER;
  VariantInit(items);
  if (!window_ || window_->GetSelectedItemCount() == 0) return E_FAIL;
  return Guarded([&] {
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, window_->GetSelectedItemCount());
    if (array == nullptr) return E_FAIL;
    LONG index = 0;
    // The search begins after the row given, so -1 starts at the top. With rows 2 and 5 selected,
    // they become elements 0 and 1.
    for (long row = window_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = window_->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), ++index) {
      VARIANT element;
      const std::string file = FileOf(row);
      // A row without a file keeps its place as an empty element, so the array stays as long as
      // the selection.
      if (file.empty())
        VariantInit(&element);
      else
        PutText(&element, file);
      const HRESULT hr = SafeArrayPutElement(array, &index, &element);
      // SafeArrayPutElement has stored a copy, so the local string is freed on each round.
      VariantClear(&element);
      if (FAILED(hr)) {
        // The array has not been handed to the caller yet, so it must be freed here.
        SafeArrayDestroy(array);
        return E_FAIL;
      }
    }
    items->vt = VT_ARRAY | VT_VARIANT;
    items->parray = array;
    return S_OK;
  });
}

HRESULT CComGuiFileListView::GetSelectedCount(ULONG* count) {
  if (!count || !window_) return E_FAIL;
  *count = static_cast<ULONG>(window_->GetSelectedItemCount());
  return S_OK;
}

// Tells whether a row has the focus, not whether the window has the keyboard.
HRESULT CComGuiFileListView::IsFocused(VARIANT_BOOL* focused) {
  if (!focused || !window_) return E_FAIL;
  *focused = window_->FocusedRow() >= 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT CComGuiFileListView::Sort(ULONG column) {
  if (!window_ || !reader_ || !reader_->GetColumns()) return E_FAIL;
  return Guarded([&] {
    // Goes from the caller's column number to a key and from there to the place among the visible
    // columns. A column not shown gives a negative index and the call fails.
    const int index = reader_->GetColumns()->GetVisibleIndex(GetColumnKey(static_cast<int>(column)));
    if (index < 0 || !reader_->GetColumns()->Sort(index)) return E_FAIL;
    Refresh(false);
    return S_OK;
  });
}

HRESULT CComGuiFileListView::SelectAll() {
  if (!window_) return E_FAIL;
  window_->SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  return S_OK;
}

HRESULT CComGuiFileListView::SetFilter(VARIANT filter) {
  return Guarded([&] {
    // Anything but a string counts as an empty filter.
    const std::string text = filter.vt == VT_BSTR ? Utf8Of(filter.bstrVal) : std::string();
    if (!reader_ || !reader_->SetFilter(text)) return E_FAIL;
    if (window_) Refresh(true);
    // Fired after this call has returned, to a control that still has its window.
    ui::GuiThread::Post([weak = std::weak_ptr<Listener>(listener_)] {
      if (auto listener = weak.lock(); listener && listener->control()) listener->control()->OnFilterSet();
    });
    return S_OK;
  });
}

// With a file name the result is that file's value; without one it is the column's label. A number
// without a key gives an empty text and S_OK.
HRESULT CComGuiFileListView::GetValue(VARIANT item, ULONG column, VARIANT* value) {
  if (!value) return E_POINTER;
  if (!window_ || !reader_ || !reader_->GetList()) return E_FAIL;
  return Guarded([&] {
    VariantInit(value);
    const bool has_item = item.vt == VT_BSTR && item.bstrVal != nullptr;
    const std::string file = has_item ? Utf8Of(item.bstrVal) : std::string();
    if (column == kReleasedAndPassedColumn) {
      value->vt = VT_BOOL;
      // Colour 1 stands for true here. Without a file the answer is false, as this column gives no
      // label.
      value->boolVal = has_item && reader_->GetList()->GetColor(file) == 1 ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    }
    const std::string& key = GetColumnKey(static_cast<int>(column));
    if (!has_item) {
      PutText(value, key.empty() ? std::string() : reader_->GetColumns()->GetLabel(key));
      return S_OK;
    }
    PutText(value, key.empty() ? std::string() : reader_->GetValue(file, key));
    return S_OK;
  });
}

HRESULT CComGuiFileListView::SetColors(VARIANT colors) {
  // The type must match exactly, so an array passed by reference is refused.
  if (colors.vt != (VT_ARRAY | VT_UI4) || colors.parray == nullptr) return E_FAIL;
  LONG lower = 0, upper = -1;
  if (FAILED(SafeArrayGetLBound(colors.parray, 1, &lower)) || FAILED(SafeArrayGetUBound(colors.parray, 1, &upper)))
    return E_FAIL;
  if (lower != 0) return E_FAIL;
  // Takes at most two colours. An array of one sets the first and keeps the second, an empty one
  // changes nothing, and further elements are ignored.
  for (LONG i = 0; i <= upper && i < 2; ++i) {
    ULONG colour = 0;
    if (FAILED(SafeArrayGetElement(colors.parray, &i, &colour))) return E_FAIL;
    colours_[i] = colour;
  }
  return S_OK;
}

HRESULT CComGuiFileListView::GetFilter(VARIANT* filter) {
  if (!filter) return E_POINTER;
  if (!reader_ || !reader_->GetList()) return E_FAIL;
  PutText(filter, reader_->GetList()->filter().text());
  return S_OK;
}

void CComGuiFileListView::Refresh(bool force) {
  if (!window_ || !reader_) return;
  reader_->Refresh(*window_, force);
  window_->Refresh();
}

void CComGuiFileListView::OnCacheChanged() { Refresh(false); }

void CComGuiFileListView::OnFilterSet() {
  if (!window_) return;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  events_.FireInvoke(DISPID_FILELIST_VIEW_EVENTS_ON_FILTER_SET, &none);
}

void CComGuiFileListView::OnRowActivated() {
  CComVariant item;
  // Without a focused file no event is sent, unlike the right click below.
  if (FAILED(GetFocusedItem(&item))) return;
  DISPPARAMS params{&item, nullptr, 1, 0};
  events_.FireInvoke(DISPID_FILELIST_VIEW_EVENTS_ON_DBLCLK, &params);
}

void CComGuiFileListView::OnRowRightClicked() {
  CComVariant item;
  // The result is left aside on purpose: on failure the item stays empty, and the container still
  // learns of the click.
  GetFocusedItem(&item);
  DISPPARAMS params{&item, nullptr, 1, 0};
  events_.FireInvoke(DISPID_FILELIST_VIEW_EVENTS_ON_RIGHTCLK, &params);
}

void CComGuiFileListView::OnHeaderClicked(int visible_index) {
  if (!reader_ || !reader_->GetColumns() || visible_index < 0) return;
  // The index already refers to the visible columns, so the lookup by key that Sort needs falls
  // away.
  if (reader_->GetColumns()->Sort(visible_index)) Refresh(false);
}

void CComGuiFileListView::OnHeaderRightClicked() {
  // Sends the same event as a click on a row, with an empty item, so to the container it looks
  // like a right click where no row has the focus.
  CComVariant none;
  DISPPARAMS params{&none, nullptr, 1, 0};
  events_.FireInvoke(DISPID_FILELIST_VIEW_EVENTS_ON_RIGHTCLK, &params);
}

}  // namespace kelo::views::file_list
