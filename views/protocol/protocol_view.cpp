/*
 * Shows the trail's entries in a virtual list. SetStorage opens the protocols and sets the row
 * count; drawing then asks OnGetItemText, which goes through CellOf and rows_ and reaches
 * ReadEntry on a cache miss. CreateControlWindow must come first, since SetStorage fails without a
 * list. When the list is destroyed, list_, protocols_ and the cached texts are cleared together.
 */
#include "views/protocol/protocol_view.h"

#include <wx/listctrl.h>

#include <array>

#include "platform/com/module_resources.h"
#include "platform/oleaut/variant.h"
#include "platform/ui/child_window.h"
#include "views/common/control_support.h"
#include "views/common/wx_text.h"

namespace kelo::views::protocol {

using kelo::store::CKeloStoreFileProtocol;
using kelo::store::CKeloStoreProtocol;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::views::Guarded;
using kelo::views::Out;

constexpr int kCellPadding = 18;

// Every protocol view of the process shares these; they only grow.
std::array<int, kColumnCount>& SharedWidths() {
  // Starts at zero, so the first view's captions set the initial widths.
  static std::array<int, kColumnCount> widths{};
  return widths;
}

}  // namespace

// The list: virtual, asking the control for each cell it draws. It keeps
// the control alive while it lives and tells it when it goes.
class CComGuiProtocolView::CProtocolList final : public wxListCtrl {
 public:
  CProtocolList(wxWindow* parent, int id, CComGuiProtocolView* control, long border)
      : wxListCtrl(parent, id, wxDefaultPosition, parent->GetClientSize(),
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES | border),
        reference_(control->GetUnknown()),
        control_(control) {
    Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { control_->OnDoubleClick(); });
  }
  // The body runs before reference_ is released, so the control still exists when OnWindowGone
  // clears its pointer to this list.
  ~CProtocolList() override { control_->OnWindowGone(); }

 protected:
  wxString OnGetItemText(long item, long column) const override { return ToWx(control_->CellOf(item, column).c_str()); }

 private:
  CComPtr<IUnknown> reference_;
  CComGuiProtocolView* control_;
};

CComGuiProtocolView::CComGuiProtocolView() { AddConnectionPoint(&events_); }

CComGuiProtocolView::~CComGuiProtocolView() = default;

HRESULT CComGuiProtocolView::CreateControlWindow(wxWindow* parent, int id, wxWindow** window) {
  if (!window) return E_POINTER;
  if (!parent) return E_INVALIDARG;
  // One window at a time; OnWindowGone resets list_, after which a new one can be created.
  if (list_) return E_UNEXPECTED;
  return Guarded([&] {
    list_ = kelo::ui::MakeChildWindow<CProtocolList>(parent, id, this, BorderStyle());
    for (int column = 0; column < kColumnCount; ++column) {
      const wxString caption = wxString::FromUTF8(kelo::text::Utf16ToUtf8(kelo::com::LoadString(kCaptionIds[column])));
      const int width = list_->GetTextExtent(caption + "MM").GetWidth() + kCellPadding;
      // A new view starts from its captions; the table never narrows.
      SharedWidths()[column] = std::max(SharedWidths()[column], width);
      list_->InsertColumn(column, caption, wxLIST_FORMAT_LEFT, SharedWidths()[column]);
    }
    *window = list_;
    return S_OK;
  });
}

wxWindow* CComGuiProtocolView::GetControlWindow() { return list_; }
wxWindow* CComGuiProtocolView::StockWindow() const { return list_; }
wxListCtrl* CComGuiProtocolView::GetList() const { return list_; }

void CComGuiProtocolView::OnWindowGone() {
  list_ = nullptr;
  protocols_ = nullptr;
  rows_.Forget();
}

HRESULT CComGuiProtocolView::SetStorage(IDispatch* storage) {
  if (!list_) return E_FAIL;
  return Guarded([&] {
    // Emptying the list first keeps it from asking for rows while protocols_ is being replaced.
    list_->SetItemCount(0);
    protocols_ = nullptr;
    const CKeloStorage bound(static_cast<IUnknown*>(storage));
    // Storage that is not valid here leaves protocols_ null: the list ends up empty and the call
    // still returns S_OK.
    if (bound.IsValid()) {
      CKeloStoreFileProtocol file(bound);
      if (file.IsValid()) protocols_ = file.GetProtocols(false, false);
    }
    // The cache is keyed by row number alone, so without this the previous file's texts would
    // appear in the new file's rows.
    rows_.Forget();
    list_->SetItemCount(protocols_ ? static_cast<long>(protocols_->GetEntryCount()) : 0);
    list_->Refresh();
    return S_OK;
  });
}

std::optional<EntryTexts> CComGuiProtocolView::ReadEntry(unsigned row) const {
  if (!protocols_ || row >= protocols_->GetEntryCount()) return std::nullopt;
  const CManagedObjectPtr<CKeloStoreProtocol> entry = protocols_->GetEntry(row);
  if (!entry || !entry->IsValid()) return std::nullopt;
  // The order must match kCaptionIds, and the comments must stay at index 5, the column CellText
  // puts on one line.
  return EntryTexts{entry->GetDateText().GetString(), entry->GetType().GetString(),
                    entry->GetAction().GetString(),   entry->GetDescription().GetString(),
                    entry->GetUser().GetString(),     entry->GetComments().GetString()};
}

std::string CComGuiProtocolView::CellOf(long row, long column) {
  if (!list_ || !protocols_ || row < 0 || column < 0 || column >= kColumnCount) return {};
  std::string text;
  // An entry that throws while being read gives a blank cell, so that the exception does not pass
  // into the list's drawing code.
  try {
    text = rows_.Text(static_cast<unsigned>(row), static_cast<int>(column));
  } catch (...) {
    return {};
  }
  if (text.empty()) return text;
  // The added "MM" and the padding leave room around the text, measured the same way as for the
  // captions.
  const int width = list_->GetTextExtent(ToWx((text + "MM").c_str())).GetWidth() + kCellPadding;
  int& shared = SharedWidths()[column];
  if (width > shared) shared = width;
  // Another view may have widened it first.
  if (list_->GetColumnWidth(static_cast<int>(column)) < shared) {
    const int column_index = static_cast<int>(column);
    // Deferred because CellOf runs while the list is drawing. The width is looked up when the call
    // runs, so later growth is included. With a shared width of 120 and a text needing 150, the
    // table becomes 150 and this column follows; another view still at 120 catches up when it next
    // draws a non-empty cell there.
    list_->CallAfter(
        [list = list_, column_index] { list->SetColumnWidth(column_index, SharedWidths()[column_index]); });
  }
  return text;
}

HRESULT CComGuiProtocolView::GetFocusedItem(VARIANT* item) {
  if (!list_ || !item) return E_FAIL;
  const long focused = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
  if (focused < 0) return E_FAIL;
  // Initialises without releasing earlier content, so the caller must pass a VARIANT that owns
  // nothing.
  VariantInit(item);
  item->vt = VT_UI4;
  item->ulVal = static_cast<ULONG>(focused);
  return S_OK;
}

void CComGuiProtocolView::OnDoubleClick() {
  VARIANT item;
  if (FAILED(GetFocusedItem(&item))) return;
  // One positional argument, no named ones. The VT_UI4 item owns no memory and needs no clearing
  // after the event.
  DISPPARAMS params{&item, nullptr, 1, 0};
  events_.FireInvoke(DISPID_PROTOCOL_VIEW_EVENTS_ON_DBLCLK, &params);
}

HRESULT CComGuiProtocolView::Refresh() {
  return Guarded([&] {
    // Drops only the cached texts; protocols_ and the row count stay as SetStorage left them.
    rows_.Forget();
    if (list_) list_->Refresh();
    return S_OK;
  });
}

}  // namespace kelo::views::protocol
