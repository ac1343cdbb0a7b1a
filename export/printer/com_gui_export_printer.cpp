/*
 * Shows the printer settings as check boxes and copies values between the two in either direction.
 * One table pairs each box with a settings member: the window creates its boxes from it, and
 * ExchangeControls walks it again to copy. The window holds a COM reference to the page object,
 * while the page keeps only a plain pointer back, which the window's destructor clears.
 */
#include "export/printer/com_gui_export_printer.h"

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "platform/com/guard.h"
#include "platform/text/code_page.h"
#include "platform/ui/child_window.h"

namespace kelo::printer {

using kelo::corelib::CKeloStorage;

namespace {

// The option is a pointer to member, so an entry names a field without being tied to one settings
// object.
struct Box {
  int id;
  bool CSettings::*option;
};
// The section boxes in their grid of three columns, then the colour box
// above them.
constexpr Box kBoxes[] = {
    {kBoxChart, &CSettings::print_chart},
    {kBoxReport, &CSettings::print_report},
    {kBoxProtocols, &CSettings::print_protocols},
    {kBoxUserFields, &CSettings::print_user_fields},
    {kBoxValues, &CSettings::print_values},
    {kBoxInformation, &CSettings::print_information},
    {kBoxColour, &CSettings::print_in_colour},
};
constexpr int kSectionColumns = 3;
// The margin and the gaps in dialog units.
constexpr int kMargin = 5;
constexpr int kGap = 4;

// The loaded text is in the ANSI code page and passes through UTF-8 on its way to wxString, which
// keeps accented letters intact.
wxString BoxText(int id) {
  CString text;
  text.LoadString(static_cast<UINT>(id));
  return wxString::FromUTF8(kelo::text::AnsiToUtf8(text.GetString()));
}

}  // namespace

// The page and its boxes; it holds the control while it lives.
class CComGuiExportPrinter::CPageWindow final : public wxPanel {
 public:
  // The parent converts the dialog units because the panel itself has no window yet when its base
  // class is built.
  CPageWindow(wxWindow* parent, int id, CComGuiExportPrinter* page)
      : wxPanel(parent, id, wxDefaultPosition,
                parent->ConvertDialogToPixels(wxSize(kWidthDialogUnits, kHeightDialogUnits)),
                wxTAB_TRAVERSAL | (page->IsBorderVisible() ? wxBORDER_SIMPLE : wxBORDER_NONE)),
        reference_(page->GetUnknown()),
        page_(page) {
    // The texts of this platform's font are wider than the dialog's cells
    // were made for: the boxes take the width their texts need.
    const int margin = ConvertDialogToPixels(wxSize(kMargin, 0)).x;
    const wxSize gap = ConvertDialogToPixels(wxSize(kGap, kGap));
    auto* grid = new wxFlexGridSizer(kSectionColumns, gap.y / 2, gap.x);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Table order is grid order, so the six section boxes fill two rows of three. The colour box
    // is last in the table yet ends up on top, because it enters the column inside the loop and
    // the grid only after it.
    for (const Box& box : kBoxes) {
      auto* control = new wxCheckBox(this, box.id, BoxText(box.id));
      if (box.id == kBoxColour) {
        column->Add(control, 0, wxALL, margin);
      } else {
        grid->Add(control);
      }
    }
    column->Add(grid, 0, wxLEFT | wxRIGHT | wxBOTTOM, margin);
    SetSizer(column);
    // The minimum is taken before the page grows, so it stays at the dialog's nominal size.
    SetMinSize(GetSize());
    wxSize size = GetSize();
    // Grows each dimension on its own: a page of 300 x 90 whose boxes need 340 x 80 becomes 340 x
    // 90.
    size.IncTo(column->GetMinSize());
    SetSize(size);
    Layout();
    Enable(page->IsEnabled());
  }
  // Runs while the reference is still held, so the page is alive here; the release that follows
  // may destroy it.
  ~CPageWindow() override { page_->OnWindowGone(); }

  wxCheckBox* GetBox(int id) { return wxDynamicCast(FindWindow(id), wxCheckBox); }

 private:
  CComPtr<IUnknown> reference_;
  CComGuiExportPrinter* page_;
};

CComGuiExportPrinter::CComGuiExportPrinter() { AddConnectionPoint(&property_sinks_); }

CComGuiExportPrinter::~CComGuiExportPrinter() { property_sinks_.DisconnectAll(); }

HRESULT CComGuiExportPrinter::put_Value(LONG Value) {
  value_ = Value;
  return S_OK;
}

HRESULT CComGuiExportPrinter::get_Value(LONG* Value) {
  if (Value == nullptr) return E_POINTER;
  *Value = value_;
  return S_OK;
}

HRESULT CComGuiExportPrinter::LoadSettings(IDispatch* OptionsStorage) {
  return kelo::com::Guard([&]() -> HRESULT {
    // If loading fails, the boxes are left as they are.
    if (!settings_.LoadFromStorage(CKeloStorage(OptionsStorage))) return E_FAIL;
    return ExchangeControls(true) ? S_OK : E_FAIL;
  });
}

HRESULT CComGuiExportPrinter::SaveSettings(IDispatch* OptionsStorage) {
  return kelo::com::Guard([&]() -> HRESULT {
    // The boxes are read first so that the storage gets what the user sees; without a window
    // nothing is written.
    if (!ExchangeControls(false)) return E_FAIL;
    return settings_.SaveToStorage(CKeloStorage(OptionsStorage)) ? S_OK : E_FAIL;
  });
}

HRESULT CComGuiExportPrinter::CreateControlWindow(wxWindow* parent, int id, wxWindow** window) {
  if (window == nullptr) return E_POINTER;
  if (parent == nullptr) return E_INVALIDARG;
  // One window at a time; once it is destroyed the pointer is null again and a new one can be
  // made.
  if (window_ != nullptr) return E_UNEXPECTED;
  return kelo::com::Guard([&]() -> HRESULT {
    // The pointer has to be set before the exchange below, which does nothing while it is null.
    window_ = kelo::ui::MakeChildWindow<CPageWindow>(parent, id, this);
    // A new page shows its current settings.
    ExchangeControls(true);
    *window = window_;
    return S_OK;
  });
}

wxWindow* CComGuiExportPrinter::GetControlWindow() { return window_; }

HRESULT CComGuiExportPrinter::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == IID_IGuiExportPrinter ? S_OK : S_FALSE;
}

bool CComGuiExportPrinter::ExchangeControls(bool to_controls) {
  if (window_ == nullptr) return false;
  for (const Box& box : kBoxes) {
    wxCheckBox* control = window_->GetBox(box.id);
    if (control == nullptr) continue;
    if (to_controls) {
      // For the box with id 301 this shows print_chart.
      control->SetValue(settings_.*box.option);
    } else {
      settings_.*box.option = control->GetValue();
    }
  }
  return true;
}

void CComGuiExportPrinter::OnStockChanged(DISPID id) {
  if (window_ == nullptr) return;
  // The constructor copied the enabled state once; later changes reach the window here.
  if (id == kelo::exports::kDispidEnabled) window_->Enable(IsEnabled());
  window_->Refresh();
}

}  // namespace kelo::printer
