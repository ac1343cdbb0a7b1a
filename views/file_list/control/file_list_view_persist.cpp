// The record list control's stream persistence: its extent and the
// properties a container keeps between sessions.
#include <wx/window.h>

#include "platform/contracts/view_ids.h"
#include "views/common/control_support.h"
#include "views/file_list/control/file_list_view.h"
#include "views/file_list/control/file_list_window.h"

namespace kelo::views::file_list {
namespace {

// What is kept, in this order after the extent.
const std::vector<VARTYPE> kPersistentTypes = {VT_BOOL, VT_BOOL, VT_BOOL, VT_UI4};

constexpr LONG kHimetricPerInch = 2540;
constexpr LONG kPixelsPerInch = 96;

LONG ToHimetric(int pixels) { return static_cast<LONG>(pixels) * kHimetricPerInch / kPixelsPerInch; }
// Rounded, so that a size goes through a stream and back unchanged.
int ToPixels(LONG himetric) {
  return static_cast<int>((static_cast<long long>(himetric) * kPixelsPerInch + kHimetricPerInch / 2) / kHimetricPerInch);
}
// Larger than any screen: an extent beyond it is not taken.
constexpr LONG kMaxHimetric = 1000000;

CComVariant Bool(bool value) {
  CComVariant variant;
  variant.vt = VT_BOOL;
  variant.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return variant;
}

}  // namespace

HRESULT CComGuiFileListView::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_ComGuiFileListView;
  return S_OK;
}

HRESULT CComGuiFileListView::IsDirty() { return dirty_ ? S_OK : S_FALSE; }

HRESULT CComGuiFileListView::Save(IStream* stream, BOOL clear_dirty) {
  if (!stream) return E_POINTER;
  return Guarded([&] {
    if (window_) {
      const wxSize size = window_->GetSize();
      extent_cx_ = ToHimetric(size.x);
      extent_cy_ = ToHimetric(size.y);
    }
    PersistentState state;
    state.extent_cx = extent_cx_;
    state.extent_cy = extent_cy_;
    CComVariant mode(mode_);
    mode.vt = VT_UI4;
    state.values = {Bool(border_visible_), Bool(enabled_), Bool(tab_stop_), mode};
    const HRESULT hr = SavePersistentState(stream, state);
    if (SUCCEEDED(hr) && clear_dirty) dirty_ = false;
    return hr;
  });
}

HRESULT CComGuiFileListView::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  return Guarded([&] {
    PersistentState state;
    const HRESULT hr = LoadPersistentState(stream, kPersistentTypes, state);
    if (FAILED(hr)) return hr;
    extent_cx_ = state.extent_cx;
    extent_cy_ = state.extent_cy;
    // The border is the window's when it is made.
    border_visible_ = state.values[0].boolVal != VARIANT_FALSE;
    put_Enabled(state.values[1].boolVal);
    tab_stop_ = state.values[2].boolVal != VARIANT_FALSE;
    mode_ = state.values[3].ulVal;
    dirty_ = false;
    ApplyExtent();
    return S_OK;
  });
}

void CComGuiFileListView::ApplyExtent() {
  if (!window_ || extent_cx_ <= 0 || extent_cy_ <= 0 || extent_cx_ > kMaxHimetric || extent_cy_ > kMaxHimetric) return;
  window_->SetSize(wxSize(ToPixels(extent_cx_), ToPixels(extent_cy_)));
}

HRESULT CComGuiFileListView::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  // Version and extent, three flags of a type word and 2 bytes, a number of 4.
  size->QuadPart = 3 * 4 + 3 * (2 + 2) + (2 + 4);
  return S_OK;
}

HRESULT CComGuiFileListView::InitNew() {
  dirty_ = false;
  return S_OK;
}

}  // namespace kelo::views::file_list
