#include "programs/orlan/window/tree_list.h"

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <memory>

#include "platform/ui/child_window.h"

namespace kelo::orlan {

wxDEFINE_EVENT(wxEVT_STDTREE_COMMAND, wxCommandEvent);

namespace {

constexpr char kRemoveCommand[] = "DEL";

class RowData : public wxClientData {
 public:
  explicit RowData(DbRow row) : row_(std::move(row)) {}
  const DbRow& row() const { return row_; }

 private:
  DbRow row_;
};

bool HasInstrument(const DbRow& row, std::int64_t instrument_id) {
  return row.FindField("InstrID") >= 0 && row.GetInteger("InstrID") == instrument_id;
}

}  // namespace

StdTreeList::StdTreeList(wxWindow* parent, wxEvtHandler* owner, int mode, const wxSize& size, long style)
    : wxTreeListCtrl(parent, wxID_ANY, wxDefaultPosition, size, style, "treelistctrl"), owner_(owner), mode_(mode) {
  if (mode_ == 1) {
    AppendColumn(_("Instrument"), 250, wxALIGN_LEFT, 0);
  } else {
    AppendColumn(_("Instrument"), 600, wxALIGN_LEFT, 0);
    AppendColumn(_("Serial number"), 600, wxALIGN_LEFT, 0);
  }
  Bind(wxEVT_TREELIST_ITEM_CONTEXT_MENU, &StdTreeList::OnItemMenu, this);
  Bind(wxEVT_MENU, &StdTreeList::OnRemove, this, kRemoveInstrumentCommand);
}

wxTreeListItem StdTreeList::AddRootItem(const wxString& text) {
  root_ = AppendItem(GetRootItem(), text);
  return root_;
}

wxTreeListItem StdTreeList::AddInstrument(wxTreeListItem parent, DbRow row) {
  const wxString name = wxString::FromUTF8(row.GetString("InstrName"));
  const wxString serial = wxString::FromUTF8(row.GetString("InstrSerial"));
  const wxTreeListItem item = AppendItem(parent, name, -1, -1, std::make_unique<RowData>(std::move(row)).release());
  if (mode_ == 2) SetItemText(item, 1, serial);
  return item;
}

const DbRow* StdTreeList::RowOf(wxTreeListItem item) const {
  if (!item.IsOk()) return nullptr;
  const auto* data = dynamic_cast<const RowData*>(GetItemData(item));
  return data != nullptr ? &data->row() : nullptr;
}

void StdTreeList::OnItemMenu(wxTreeListEvent& event) {
  const wxTreeListItem item = event.GetItem();
  const DbRow* row = RowOf(item);
  // The root and the instruments of a parent stay.
  if (row == nullptr || item == root_ || row->GetInteger("fkInstrParent") != 0) return;
  menu_item_ = item;
  wxMenu menu;
  menu.Append(kRemoveInstrumentCommand, _("Remove"));
  PopupMenu(&menu);
}

void StdTreeList::OnRemove(wxCommandEvent&) {
  const DbRow* row = RowOf(menu_item_);
  if (row == nullptr || owner_ == nullptr) return;
  wxCommandEvent request(wxEVT_STDTREE_COMMAND, wxID_ANY);
  request.SetString(kRemoveCommand);
  request.SetInt(static_cast<int>(row->GetInteger("InstrID")));
  wxPostEvent(owner_, request);
}

wxTreeListItem StdTreeList::FindInstrument(std::int64_t instrument_id) const {
  if (!root_.IsOk()) return {};
  for (wxTreeListItem item = GetNextItem(root_); item.IsOk(); item = GetNextItem(item)) {
    const DbRow* row = RowOf(item);
    if (row != nullptr && HasInstrument(*row, instrument_id)) return item;
  }
  return {};
}

bool StdTreeList::RemoveInstrument(std::int64_t instrument_id) {
  if (HasInstrument(reference_, instrument_id)) return true;
  const wxTreeListItem item = FindInstrument(instrument_id);
  if (!item.IsOk()) return false;
  if (item == menu_item_) menu_item_ = wxTreeListItem();
  DeleteItem(item);
  return true;
}

StdTreePanel::StdTreePanel(wxWindow* parent, const std::string& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxString::FromUTF8(name)) {
  SetBackgroundColour(*wxWHITE);
  auto* inner = kelo::ui::MakeChildWindow<wxPanel>(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                   wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  inner->SetBackgroundColour(*wxWHITE);
  list_ = kelo::ui::MakeChildWindow<StdTreeList>(inner, this, 2, wxSize(2000, 2000),
                                                 wxTL_MULTIPLE | wxBORDER_SIMPLE);
  auto* inner_sizer = new wxBoxSizer(wxVERTICAL);
  inner_sizer->Add(list_, 1, wxEXPAND);
  inner->SetSizer(inner_sizer);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(inner, 1, wxEXPAND | wxALL, 10);
  SetSizer(sizer);
  list_->AddRootItem(_("Choice"));
  Bind(wxEVT_STDTREE_COMMAND, &StdTreePanel::OnTreeCommand, this);
}

void StdTreePanel::OnTreeCommand(wxCommandEvent& event) {
  if (event.GetString() == kRemoveCommand) static_cast<void>(list_->RemoveInstrument(event.GetInt()));
}

}  // namespace kelo::orlan
