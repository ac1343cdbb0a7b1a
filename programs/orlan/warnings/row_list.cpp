#include "programs/orlan/warnings/row_list.h"

namespace kelo::orlan::warnings {
namespace {

// Copy is the only operation offered: the list, not the target, removes
// the row, and only once the target took it.
wxDragResult RunToolkitDrag(MyListCtrl& source, wxDataObject& data) {
  wxDropSource drop(data, &source);
  return drop.DoDragDrop(wxDrag_CopyOnly);
}

}  // namespace

std::string InstrumentDragText(const DbRow& record) {
  return std::string(kInstrumentDragTable) + ":" + std::to_string(record.GetInteger("InstrID"));
}

MyListCtrl::MyListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                       const wxString& name)
    : wxListCtrl(parent, id, position, size, style, wxDefaultValidator, name), drag_runner_(RunToolkitDrag) {
  Bind(wxEVT_LIST_BEGIN_DRAG, &MyListCtrl::OnBeginDrag, this);
}

MyListCtrl::~MyListCtrl() {
  // The rows go first, so that no item data points at a freed record.
  DeleteAllItems();
}

long MyListCtrl::AppendRow(const wxString& text, int image, std::unique_ptr<DbRow> record) {
  const long row = InsertItem(GetItemCount(), text, image);
  if (row < 0 || !record) return row;
  const DbRow* key = record.get();
  records_.emplace(key, std::move(record));
  SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(key));
  return row;
}

const DbRow* MyListCtrl::RecordOf(long row) const {
  const auto* record = reinterpret_cast<const DbRow*>(GetItemData(row));
  return record != nullptr && records_.count(record) != 0 ? record : nullptr;
}

void MyListCtrl::ClearRows() {
  DeleteAllItems();
  records_.clear();
}

void MyListCtrl::OnBeginDrag(wxListEvent&) { BeginRowDrag(); }

long MyListCtrl::LastSelectedRow() const {
  long last = -1;
  for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
       row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    last = row;
  }
  return last;
}

void MyListCtrl::BeginRowDrag() {
  if (!drag_allowed_ || !drag_runner_) return;
  const long row = LastSelectedRow();
  if (row < 0) return;
  const DbRow* record = RecordOf(row);
  if (record == nullptr) return;
  wxTextDataObject data(wxString::FromUTF8(InstrumentDragText(*record)));
  if (drag_runner_(*this, data) == wxDragCopy) RemoveRecord(record);
}

// Found again by its record: while the drag ran the list may have been
// refilled, and then the record went with its row.
void MyListCtrl::RemoveRecord(const DbRow* record) {
  if (records_.count(record) == 0) return;
  const long row = FindItem(-1, reinterpret_cast<wxUIntPtr>(record));
  if (row >= 0) DeleteItem(row);
  records_.erase(record);
}

}  // namespace kelo::orlan::warnings
