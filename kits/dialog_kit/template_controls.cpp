/*
 * Turns the items of a Win32-style dialog template into wx controls. Create converts each item's
 * rectangle to pixels and hands it to CreateItem, which chooses by the item's class: an embedded
 * view control, a class name or a class ordinal. The Make functions translate the Win32 style bits
 * into wx styles. Finished windows are entered by id for Find, and hosts of embedded controls are
 * kept beside them. BindControlCommands works apart from this and needs only a window above the
 * controls.
 */
#include "kits/dialog_kit/template_controls.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "kits/dialog_kit/static_label.h"
#include "kits/dialog_kit/static_rain_drops.h"
#include "kits/dialog_kit/window_styles.h"
#include "platform/ui/child_window.h"

namespace kelo::dialogs {
namespace {

long CommonStyle(DWORD style) {
  long wx_style = 0;
  if (style & WS_VSCROLL) wx_style |= wxVSCROLL;
  if (style & WS_HSCROLL) wx_style |= wxHSCROLL;
  return wx_style;
}

wxWindow* MakeButton(wxWindow* parent, const TemplateItem& item, const wxRect& rect, bool after_radio) {
  const wxString text = ToWx(item.text);
  // The button kind is a number in the low style bits, not a set of flags, so it is masked out and
  // compared whole.
  switch (item.style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
      return new wxCheckBox(parent, item.id, text, rect.GetPosition(), rect.GetSize());
    case BS_3STATE:
    case BS_AUTO3STATE:
      return new wxCheckBox(parent, item.id, text, rect.GetPosition(), rect.GetSize(), wxCHK_3STATE);
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
      // A group begins with a group mark or with the first radio button of a run.
      const long group = ((item.style & WS_GROUP) || !after_radio) ? wxRB_GROUP : 0;
      return new wxRadioButton(parent, item.id, text, rect.GetPosition(), rect.GetSize(), group);
    }
    case BS_GROUPBOX:
      return new wxStaticBox(parent, item.id, text, rect.GetPosition(), rect.GetSize());
    // Push buttons and any kind not named above end here.
    default: {
      auto* button = new wxButton(parent, item.id, text, rect.GetPosition(), rect.GetSize());
      if ((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) button->SetDefault();
      return button;
    }
  }
}

wxWindow* MakeEdit(wxWindow* parent, const TemplateItem& item, const wxRect& rect) {
  long style = CommonStyle(item.style);
  if (item.style & ES_MULTILINE) style |= wxTE_MULTILINE;
  if (item.style & ES_READONLY) style |= wxTE_READONLY;
  if (item.style & ES_PASSWORD) style |= wxTE_PASSWORD;
  // A wx text field has a border by default, so a template without WS_BORDER must ask for none.
  if (!(item.style & WS_BORDER)) style |= wxBORDER_NONE;
  return new wxTextCtrl(parent, item.id, ToWx(item.text), rect.GetPosition(), rect.GetSize(), style);
}

wxWindow* MakeStatic(wxWindow* parent, const TemplateItem& item, const wxRect& rect) {
  // Keeps the template's rectangle; otherwise the control would shrink or grow to its text when
  // the label is set below.
  long style = wxST_NO_AUTORESIZE;
  if ((item.style & SS_TYPEMASK) == SS_CENTER) style |= wxALIGN_CENTRE_HORIZONTAL;
  if ((item.style & SS_TYPEMASK) == SS_RIGHT) style |= wxALIGN_RIGHT;
  // Created empty because the two setters treat an ampersand differently: SetLabelText shows "A &
  // B" as written, SetLabel takes the ampersand as the mark of a shortcut letter.
  auto* label = new wxStaticText(parent, item.id, wxString(), rect.GetPosition(), rect.GetSize(), style);
  if (item.style & SS_NOPREFIX) {
    label->SetLabelText(ToWx(item.text));
  } else {
    label->SetLabel(ToWx(item.text));
  }
  return label;
}

// The list starts without entries; the caller fills it. wxCheckListBox derives from wxListBox, so
// FindAs<wxListBox> finds either kind.
wxWindow* MakeListBox(wxWindow* parent, const TemplateItem& item, const wxRect& rect) {
  long style = CommonStyle(item.style);
  if (item.style & LBS_SORT) style |= wxLB_SORT;
  if (item.style & LBS_EXTENDEDSEL) style |= wxLB_EXTENDED;
  // An owner-drawn list of texts is the check-list box of the templates.
  if ((item.style & LBS_OWNERDRAWFIXED) && (item.style & LBS_HASSTRINGS))
    return new wxCheckListBox(parent, item.id, rect.GetPosition(), rect.GetSize(), 0, nullptr, style);
  return new wxListBox(parent, item.id, rect.GetPosition(), rect.GetSize(), 0, nullptr, style);
}

wxWindow* MakeComboBox(wxWindow* parent, const TemplateItem& item, const wxRect& rect) {
  const long sort = (item.style & CBS_SORT) ? wxCB_SORT : 0;
  // The template's height includes the opened list; the closed box has its own.
  const wxSize size(rect.GetWidth(), -1);
  // CBS_DROPDOWNLIST (3) contains the bits of CBS_SIMPLE (1) and CBS_DROPDOWN (2), so only
  // comparing the masked value tells it apart. It allows choosing but no typing; the other kinds
  // become an editable box that takes the item's text.
  if ((item.style & CBS_TYPEMASK) == CBS_DROPDOWNLIST)
    return new wxChoice(parent, item.id, rect.GetPosition(), size, 0, nullptr, sort);
  return new wxComboBox(parent, item.id, ToWx(item.text), rect.GetPosition(), size, 0, nullptr, sort);
}

}  // namespace

// Relies on wx command events climbing from a control through its parents, so one binding on the
// container hears the controls below it, including those made later. Each binding keeps its own
// copy of the handler, which must not be empty. After a second call on the same window the newer
// handler gets the events and the older one does not, as they are not skipped.
void BindControlCommands(wxWindow* window, ControlCommandHandler handler) {
  if (!window) return;
  auto forward = [handler](ControlNotification notification) {
    return [handler, notification](wxCommandEvent& event) {
      handler(event.GetId(), notification);
      event.Skip(false);
    };
  };
  window->Bind(wxEVT_BUTTON, forward(ControlNotification::kClicked));
  window->Bind(wxEVT_CHECKBOX, forward(ControlNotification::kClicked));
  window->Bind(wxEVT_RADIOBUTTON, forward(ControlNotification::kClicked));
  // Comes from editable combo boxes too, and from SetValue in code; ChangeValue sets a text
  // without this event.
  window->Bind(wxEVT_TEXT, forward(ControlNotification::kChanged));
  window->Bind(wxEVT_LISTBOX, forward(ControlNotification::kSelectionChanged));
  window->Bind(wxEVT_CHECKLISTBOX, forward(ControlNotification::kSelectionChanged));
  window->Bind(wxEVT_CHOICE, forward(ControlNotification::kSelectionChanged));
  window->Bind(wxEVT_COMBOBOX, forward(ControlNotification::kSelectionChanged));
  window->Bind(wxEVT_LISTBOX_DCLICK, forward(ControlNotification::kDoubleClicked));
}

// A failed item does not stop the loop: the rest are still made and the first failure is returned.
// With a null parent the earlier entries are already forgotten.
HRESULT CTemplateControls::Create(wxWindow* parent, const DialogTemplate& dialog_template, BaseUnits units) {
  Clear();
  if (!parent) return E_INVALIDARG;
  HRESULT result = S_OK;
  bool after_radio = false;
  for (const TemplateItem& item : dialog_template.items) {
    const wxRect rect(CDynamicDialogTemplateExt::UnitsToPixelsX(item.x, units),
                      CDynamicDialogTemplateExt::UnitsToPixelsY(item.y, units),
                      CDynamicDialogTemplateExt::UnitsToPixelsX(item.cx, units),
                      CDynamicDialogTemplateExt::UnitsToPixelsY(item.cy, units));
    const HRESULT made = CreateItem(parent, item, rect, after_radio);
    if (FAILED(made) && SUCCEEDED(result)) result = made;
    const DWORD type = item.style & BS_TYPEMASK;
    // The class is checked as well because the low bits mean other things elsewhere: ES_MULTILINE
    // has the same value as BS_RADIOBUTTON. For radio, radio, edit, radio without group marks, the
    // first and the last begin a group and the second joins the first.
    after_radio = item.control_class.GetOrdinal() == kClassButton && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
  }
  return result;
}

HRESULT CTemplateControls::CreateItem(wxWindow* parent, const TemplateItem& item, const wxRect& rect,
                                      bool after_radio) {
  wxWindow* window = nullptr;
  if (item.control_class.IsEmbedded()) {
    auto host = std::make_unique<kelo::ui::CViewControlHost>();
    const HRESULT hr = host->Create(std::string(item.control_class.GetName().GetString()), parent, item.id);
    // The host is still local here, so a failure releases it and nothing is entered under the id.
    if (FAILED(hr)) return hr;
    window = host->GetWindow();
    // The host's Create takes no rectangle, so the place is set afterwards.
    window->SetSize(rect);
    embedded_[item.id] = std::move(host);
  } else if (!item.control_class.IsOrdinal()) {
    const CString& name = item.control_class.GetName();
    // Class names are compared without regard to case.
    if (name.CompareNoCase("SysListView32") == 0) {
      window = new wxListCtrl(parent, item.id, rect.GetPosition(), rect.GetSize(), wxLC_REPORT);
    } else if (name.CompareNoCase(CStaticRainDrops::kClassName) == 0) {
      window = kelo::ui::MakeChildWindow<CStaticRainDrops>(parent, item.id, rect.GetPosition(), rect.GetSize());
    } else if (name.CompareNoCase(CStaticLabel::kClassName) == 0) {
      window = kelo::ui::MakeChildWindow<CStaticLabel>(parent, item.id, ToWx(item.text), rect.GetPosition(), rect.GetSize());
    } else {
      return E_NOTIMPL;
    }
  } else {
    switch (item.control_class.GetOrdinal()) {
      case kClassButton: window = MakeButton(parent, item, rect, after_radio); break;
      case kClassEdit: window = MakeEdit(parent, item, rect); break;
      case kClassStatic: window = MakeStatic(parent, item, rect); break;
      case kClassListBox: window = MakeListBox(parent, item, rect); break;
      case kClassScrollBar:
        // The template's shape gives the direction: 12 by 100 pixels is vertical, 100 by 12
        // horizontal, and a square is horizontal too.
        window = new wxScrollBar(parent, item.id, rect.GetPosition(), rect.GetSize(),
                                 rect.GetWidth() < rect.GetHeight() ? wxSB_VERTICAL : wxSB_HORIZONTAL);
        break;
      case kClassComboBox: window = MakeComboBox(parent, item, rect); break;
      default: return E_NOTIMPL;
    }
  }
  // wx child windows start out shown, so an item without WS_VISIBLE has to be hidden.
  if (!(item.style & WS_VISIBLE)) window->Hide();
  if (item.style & WS_DISABLED) window->Disable();
  // Ids need not be unique: a later item with the same id replaces the entry, and Find returns
  // that one, while the earlier window stays with the parent.
  windows_[item.id] = window;
  return S_OK;
}

void CTemplateControls::Clear() {
  // The plain pointers go first, so that no entry outlives the host whose window it names.
  windows_.clear();
  embedded_.clear();
}

wxWindow* CTemplateControls::Find(int id) const {
  auto found = windows_.find(id);
  return found == windows_.end() ? nullptr : found->second;
}

// The host stays owned by this object; the pointer ends with the next Clear or Create. Null for
// ids of ordinary controls.
kelo::ui::CViewControlHost* CTemplateControls::FindEmbedded(int id) const {
  auto found = embedded_.find(id);
  return found == embedded_.end() ? nullptr : found->second.get();
}

}  // namespace kelo::dialogs
