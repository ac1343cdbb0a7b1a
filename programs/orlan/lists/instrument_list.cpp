/*
 * Runs a query, keeps its rows and draws them, or draws one placeholder line when there are none
 * to show. RunQuery, FilterQuery and RequeryList choose the statement and end in Load, which sets
 * the state, the rows and the placeholder; the cell, icon, drag and menu methods only read these.
 * The stored base, filter and last queries let a requery repeat what the user sees, a filter
 * included. Ids leave the list as drag text, in activation events and in notices to the main
 * window.
 */
#include "programs/orlan/lists/instrument_list.h"

#include <wx/dnd.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <utility>

#include "programs/orlan/lists/list_rules.h"
#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::orlan::lists {
namespace {

using kelo::ui::Tr;

constexpr int kDatabaseErrorLevel = 101;
constexpr long kListStyle = wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN;

// Testing the bits in rising order lets the lowest one win: 210 is 128 + 64 + 16 + 2, so it gives
// mode 2. Without any of the four bits the mode is 0, and such a list draws no cell text.
int ModeOf(long flags) {
  for (const int bit : {1, 2, 4, 8}) {
    if ((flags & bit) != 0) return bit;
  }
  return 0;
}

}  // namespace

InstrListCtrl::InstrListCtrl(wxWindow* parent, ListServices services, long flags)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, kListStyle, wxDefaultValidator, "listCtrl"),
      services_(std::move(services)),
      mode_(ModeOf(flags)) {
  // The columns are made before the size handler is bound, and the handler checks their number
  // before it sets a width.
  CreateColumns();
  SetStatusIcons(services_.icons);
  Bind(wxEVT_LIST_BEGIN_DRAG, &InstrListCtrl::OnBeginDrag, this);
  Bind(wxEVT_LIST_ITEM_ACTIVATED, &InstrListCtrl::OnActivated, this);
  Bind(wxEVT_RIGHT_DOWN, &InstrListCtrl::OnRightDown, this);
  Bind(wxEVT_SIZE, &InstrListCtrl::OnSize, this);
}

void InstrListCtrl::CreateColumns() {
  // In the other modes the owner appends the columns; ShowCount and OnSize therefore check the
  // column count first.
  if (mode_ != 2) return;
  AppendColumn(" ", wxLIST_FORMAT_LEFT, 30);
  AppendColumn(Tr("Cnt"), wxLIST_FORMAT_LEFT, GetTextExtent(Tr("Cnt")).x + 10);
  AppendColumn(Tr("Instrument"), wxLIST_FORMAT_LEFT, 120);
}

// Only lifts the suspension: nothing is loaded, so the list stays empty until the next query or
// requery.
void InstrListCtrl::EnableQueries() { state_ = State::kShown; }

// Only the first non-empty base query runs from here. Given while the list is suspended, it is
// stored but not run, and the calls after it only store; the owner then needs RequeryList to get
// rows.
void InstrListCtrl::SetQueries(const std::string& base, const std::string& filter, const std::string& table) {
  const bool first = base_query_.empty();
  base_query_ = base;
  filter_query_ = filter;
  table_ = TableNameOf(base, table);
  if (first && !base.empty()) {
    default_query_ = base;
    RunQuery(base, {});
    return;
  }
  // The owner asks for the new pair's rows by the next requery.
  last_query_ = base;
}

void InstrListCtrl::RunQuery(const std::string& query, const std::string& table) {
  if (Suspended()) return;
  // An empty query stands for the first base query the list was given, not for one stored later.
  const std::string& run = query.empty() ? default_query_ : query;
  table_ = TableNameOf(run, table);
  // A query of its own ends the filter; otherwise the next requery would run the filter query
  // again.
  filtered_ = false;
  last_query_ = run;
  Load(run, {});
}

// The table name stays as it is, so the filter query has to be on the same table as the rows it
// replaces.
void InstrListCtrl::FilterQuery(const std::string& text) {
  if (Suspended()) return;
  if (text.empty()) {
    filtered_ = false;
    last_query_ = base_query_;
    Load(base_query_, {});
    return;
  }
  filtered_ = true;
  filter_text_ = text;
  Load(filter_query_, {text});
}

void InstrListCtrl::RequeryList() {
  // Until a view chose the list's filter there is no query to run again.
  if (Suspended() || (last_query_.empty() && base_query_.empty())) return;
  // The filter text was kept for this, so a refresh does not drop what the user has filtered.
  if (filtered_) {
    Load(filter_query_, {filter_text_});
    return;
  }
  Load(last_query_.empty() ? base_query_ : last_query_, {});
}

void InstrListCtrl::SetStatusIcons(wxImageList* icons) {
  services_.icons = icons;
  // The toolkit's list asserts on drawing with a list that was set null.
  if (icons != nullptr) SetImageList(icons, wxIMAGE_LIST_SMALL);
  // With null the control keeps its former image list; the count of 0 is what leaves the rows
  // without an icon, as every index then falls outside.
  image_count_ = icons != nullptr ? icons->GetImageCount() : 0;
  Refresh();
}

void InstrListCtrl::Load(const std::string& query, const std::vector<std::string>& texts) {
  wxBusyCursor busy;
  // The state changes before the rows are cleared, so a cell asked for meanwhile shows the
  // placeholder and reads no row.
  state_ = State::kRunning;
  placeholder_ = kQueryRuns;
  SetItemCount(1);
  // The list belongs to the program, which may have added images since it was handed over, so they
  // are counted again.
  if (services_.icons != nullptr) image_count_ = services_.icons->GetImageCount();
  rows_.clear();
  has_result_ = false;
  DbDataset dataset;
  if (!dataset.LoadBound(services_.db, query, texts)) {
    // A load can also fail without a database failure to report; that shows the error line but
    // logs nothing.
    if (!dataset.failure().ok() && services_.log) {
      services_.log(kDatabaseErrorLevel, "Query Fehler #" + std::to_string(dataset.failure().primary()) + ":" +
                                             dataset.failure().message);
    }
    state_ = State::kError;
    placeholder_ = kSqlError;
  } else if (dataset.rows().empty()) {
    has_result_ = true;
    state_ = State::kNoData;
    placeholder_ = kNoData;
  } else {
    has_result_ = true;
    rows_ = dataset.TakeRows();
    state_ = State::kShown;
    placeholder_.clear();
  }
  ShowCount();
}

void InstrListCtrl::ShowCount() {
  // A placeholder takes one line, so the control needs a count of 1 to draw it.
  const long count = state_ == State::kShown ? static_cast<long>(rows_.size()) : 1;
  SetItemCount(count);
  const int column = mode_ == 2 ? 1 : 0;
  if (GetColumnCount() > column) {
    wxListItem header;
    // Only the text is masked in, so the column keeps its width and alignment.
    header.SetMask(wxLIST_MASK_TEXT);
    header.SetText(wxString::FromUTF8(HeaderLabel()));
    SetColumn(column, header);
  }
  Refresh();
}

std::string InstrListCtrl::HeaderLabel() const {
  const long count = state_ == State::kShown ? static_cast<long>(rows_.size()) : 1;
  return HeaderText(count, table_);
}

// The id is the first column of the result, whatever its name, so every query given to the list
// must select it first. 0 means no id: a placeholder line, a row out of range or a result without
// columns.
std::int64_t InstrListCtrl::GetRowId(long row) const {
  if (state_ != State::kShown || row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return 0;
  const std::vector<Field>& fields = rows_[static_cast<std::size_t>(row)].fields();
  if (fields.empty()) return 0;
  return rows_[static_cast<std::size_t>(row)].GetInteger(fields.front().name);
}

std::string InstrListCtrl::DragText(long row) const {
  const std::int64_t id = GetRowId(row);
  if (id == 0) return {};
  return table_ + ":" + std::to_string(id);
}

wxString InstrListCtrl::OnGetItemText(long item, long column) const {
  // Covers a list that has not run a query yet, suspended or just enabled.
  if (!has_result_ && state_ != State::kError && state_ != State::kRunning) return Tr("Query error");
  if (state_ != State::kShown) {
    // In mode 2 the placeholder stands in the name column and the other cells stay blank.
    if (mode_ == 1 || (mode_ == 2 && column == 2)) return Tr(placeholder_.c_str());
    return {};
  }
  if (item < 0 || static_cast<std::size_t>(item) >= rows_.size()) return {};
  const DbRow& row = rows_[static_cast<std::size_t>(item)];
  if (mode_ == 1) {
    if (table_ != kInstrumentTable) {
      // Rows that are not instruments show their second column, so a load query must select the id
      // first and the text next.
      return row.fields().size() > 1 ? wxString::FromUTF8(FieldText(row.fields()[1].value)) : wxString();
    }
    if (row.GetInteger("InstrIsContainer") != 0) {
      return wxString::FromUTF8(ContainerLabel(row.GetString("InstrScanID"), row.GetString("InstrName")));
    }
    return wxString::FromUTF8(row.GetString("InstrName"));
  }
  if (mode_ == 2) {
    if (column == 1) return wxString::FromUTF8(row.GetString("InstrCount"));
    if (column == 2) return wxString::FromUTF8(row.GetString("InstrName"));
  }
  return {};
}

int InstrListCtrl::OnGetItemImage(long item) const {
  // -1 tells the control to draw no image.
  if (state_ != State::kShown || item < 0 || static_cast<std::size_t>(item) >= rows_.size()) return -1;
  const std::optional<int> icon = RowIcon(rows_[static_cast<std::size_t>(item)], table_, image_count_);
  if (icon) return *icon;
  if (services_.log) services_.log(kDatabaseErrorLevel, "Invalid icon");
  // The fallback is the last image; with no images the result is -1, which draws none.
  return image_count_ - 1;
}

std::unique_ptr<wxTextDataObject> InstrListCtrl::DragData(long row) const {
  const std::string text = DragText(row);
  if (text.empty()) return nullptr;
  return std::make_unique<wxTextDataObject>(wxString::FromUTF8(text));
}

void InstrListCtrl::OnBeginDrag(wxListEvent& event) {
  const std::unique_ptr<wxTextDataObject> data = DragData(event.GetIndex());
  if (!data) return;
  // Kept before the drag starts, because DoDragDrop returns only when the drag has ended.
  drag_text_ = data->GetText().utf8_string();
  wxDropSource source(*data, this);
  source.DoDragDrop(wxDrag_CopyOnly);
}

void InstrListCtrl::OnActivated(wxListEvent& event) {
  // The event carries the row's id up to the parent windows; Skip lets it travel on.
  event.SetExtraLong(static_cast<long>(GetRowId(event.GetIndex())));
  event.SetString("ILIST");
  event.Skip();
}

void InstrListCtrl::OnRightDown(wxMouseEvent& event) {
  int hit_flags = 0;
  const long row = HitTest(event.GetPosition(), hit_flags);
  std::int64_t id = -1;
  if (row != wxNOT_FOUND) {
    // A right click does not reliably select the row by itself, and the menu speaks of the
    // selected instrument.
    SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    id = GetRowId(row);
  }
  wxMenu menu;
  menu.Append(kMenuDisplay, Tr("Display instrument"));
  menu.Append(kMenuEdit, Tr("Edit instrument"));
  menu.AppendSeparator();
  menu.Append(kMenuNew, Tr("New instrument"));
  // A placeholder line can be hit like a row but has no instrument to display or edit.
  const bool usable = state_ == State::kShown && row != wxNOT_FOUND;
  menu.Enable(kMenuDisplay, usable);
  menu.Enable(kMenuEdit, usable);
  const int command = GetPopupMenuSelectionFromUser(menu, event.GetPosition());
  if (command != wxID_NONE) OnMenu(command, id);
  event.Skip();
}

void InstrListCtrl::OnMenu(int command, std::int64_t id) {
  switch (command) {
    case kMenuDisplay: {
      wxListEvent activation(wxEVT_LIST_ITEM_ACTIVATED, GetId());
      activation.SetEventObject(this);
      activation.SetExtraLong(static_cast<long>(id));
      activation.SetString("ILISTA");
      // Sent to the parent and not to the list itself: the event has no row index, so OnActivated
      // would overwrite the id with 0. "ILISTA" tells it from a real activation.
      if (GetParent() != nullptr) GetParent()->GetEventHandler()->ProcessEvent(activation);
      break;
    }
    case kMenuEdit:
      if (services_.notify) services_.notify(kNoticeEditInstrument, id, {});
      break;
    case kMenuNew: {
      // 0 asks for a new instrument without a template; without rows the question is left out.
      std::int64_t template_id = 0;
      if (state_ == State::kShown) {
        const int answer = kelo::ui::ShowMessageBox(
            this, Tr("Do you want to use the selected instrument as a template?").utf8_string(),
            Tr("Question").utf8_string(), kelo::ui::MB_YESNOCANCEL | kelo::ui::MB_ICONQUESTION);
        if (answer == kelo::ui::IDCANCEL) return;
        if (answer == kelo::ui::IDYES) template_id = id;
      }
      if (services_.notify) services_.notify(kNoticeNewInstrument, template_id, {});
      break;
    }
    default: break;
  }
}

void InstrListCtrl::OnSize(wxSizeEvent& event) {
  const int width = event.GetSize().GetWidth();
  if (mode_ == 1 && GetColumnCount() > 0) SetColumnWidth(0, width - 20);
  if (mode_ == 2 && GetColumnCount() > 2) {
    SetColumnWidth(1, GetTextExtent(Tr("Cnt")).x + 20);
    // The name column takes what is left, so the count column must have its width first: 400 wide
    // with columns of 30 and 45 leaves 305.
    SetColumnWidth(2, width - GetColumnWidth(0) - GetColumnWidth(1) - 20);
  }
  event.Skip();
}

}  // namespace kelo::orlan::lists
