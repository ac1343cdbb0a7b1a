/*
 * Runs a SELECT page by page and shows its rows in a read-only grid. SetQuery checks the text,
 * rebuilds the columns and fetches the first page; NextPage and AllRows append further rows by
 * running the same query with a later offset. The three share query_, page_size_ and
 * rows_requested_, the last being both the next offset and the mark by which FollowRows decides
 * whether more rows may follow. A separate attribute provider colours the rows as the grid draws
 * them.
 */
#include "programs/orlan/window/query_grid.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <cctype>
#include <memory>

#include "programs/orlan/core/mem_logger.h"
#include "programs/orlan/window/timer_tasks.h"
#include "platform/ui/child_window.h"

namespace kelo::orlan {

namespace {

constexpr int kLevelScreenError = 1001;
const wxColour kOddRowBackground(240, 240, 255);
const wxColour kFailureText("#ef395b");
constexpr int kFailureColumn = 6;

void TrimEnd(std::string& text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
}

// Removes the closing semicolon and the blanks on both sides of it, so that a LIMIT clause can be
// appended: "SELECT a FROM t ; " becomes "SELECT a FROM t".
std::string QueryBody(std::string query) {
  TrimEnd(query);
  if (!query.empty() && query.back() == ';') query.pop_back();
  TrimEnd(query);
  return query;
}

// The attribute with the colour added unless it has one; a new reference.
wxGridCellAttr* WithColour(wxGridCellAttr* attr, const wxColour& colour, bool background) {
  if (attr == nullptr) {
    attr = new wxGridCellAttr;
  } else if (background ? attr->HasBackgroundColour() : attr->HasTextColour()) {
    return attr;
  } else {
    wxGridCellAttr* copy = attr->Clone();
    attr->DecRef();
    attr = copy;
  }
  if (background) {
    attr->SetBackgroundColour(colour);
  } else {
    attr->SetTextColour(colour);
  }
  return attr;
}

}  // namespace

// With offset 500 and count 500 the text ends in " LIMIT 500,500;", offset first; with offset 0
// the offset is left out. The query must not end in a LIMIT clause of its own, since SQLite
// rejects a second one.
std::string PagedQuery(const std::string& query, std::int64_t offset, std::int64_t count) {
  std::string paged = QueryBody(query) + " LIMIT ";
  if (offset > 0) paged += std::to_string(offset) + ",";
  return paged + std::to_string(count) + ";";
}

wxGridCellAttr* GridRowColours::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) const {
  wxGridCellAttr* attr = wxGridCellAttrProvider::GetAttr(row, col, kind);
  // Rows count from 0, so the tint falls on the second, fourth and further even rows as the user
  // sees them.
  if (row % 2 == 1) attr = WithColour(attr, kOddRowBackground, true);
  // The column count is tested first because the grid may be narrower, as with its single column
  // before the first query. The cell must match the stored German word exactly; it is data, not a
  // translated text.
  if (audit_ && grid_.GetNumberCols() > kFailureColumn && grid_.GetCellValue(row, kFailureColumn) == "Fehler") {
    attr = WithColour(attr, kFailureText, false);
  }
  return attr;
}

QueryGridPanel::QueryGridPanel(wxWindow* parent, const kelo::sqlite::Database* db, bool audit_colours,
                               const std::string& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxString::FromUTF8(name)),
      db_(db) {
  grid_ = kelo::ui::MakeChildWindow<wxGrid>(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
  grid_->SetName("odbcGrid");
  grid_->CreateGrid(1, 1);
  grid_->SetRowLabelSize(0);
  grid_->SetColLabelSize(20);
  grid_->SetColLabelValue(0, wxString());
  // This one cell stands in until SetQuery replaces the grid's rows and columns.
  grid_->SetCellValue(0, 0, _("No data"));
  grid_->EnableEditing(false);
  // The grid's table owns its provider.
  grid_->GetTable()->SetAttrProvider(std::make_unique<GridRowColours>(*grid_, audit_colours).release());
  status_ = kelo::ui::MakeChildWindow<wxStaticText>(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                                    wxST_NO_AUTORESIZE);
  next_ = kelo::ui::MakeChildWindow<wxButton>(this, wxID_FORWARD, "-->");
  all_ = kelo::ui::MakeChildWindow<wxButton>(this, wxID_LAST, "|<-->|");
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(15, 5, 0, wxALL, 1);
  buttons->Add(status_, 1, wxEXPAND | wxALL, 3);
  buttons->Add(next_, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 10);
  buttons->Add(all_, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 10);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(grid_, 1, wxEXPAND | wxALL, 3);
  column->Add(buttons, 0, wxEXPAND);
  auto* main = new wxBoxSizer(wxHORIZONTAL);
  main->Add(column, 2, wxEXPAND | wxALL, 3);
  SetSizer(main);
  next_->Bind(wxEVT_BUTTON, &QueryGridPanel::OnPageButton, this);
  all_->Bind(wxEVT_BUTTON, &QueryGridPanel::OnPageButton, this);
  // Row sizes and label clicks change nothing here.
  grid_->Bind(wxEVT_GRID_ROW_SIZE, [](wxGridSizeEvent&) {});
  grid_->Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, [](wxGridEvent&) {});
  grid_->Bind(wxEVT_GRID_LABEL_LEFT_DCLICK, [](wxGridEvent&) {});
  grid_->Bind(wxEVT_GRID_LABEL_RIGHT_DCLICK, [](wxGridEvent&) {});
  for (const auto type : {wxEVT_GRID_CELL_LEFT_DCLICK, wxEVT_GRID_CELL_RIGHT_CLICK, wxEVT_GRID_CELL_RIGHT_DCLICK}) {
    grid_->Bind(type, &QueryGridPanel::OnCellEvent, this);
  }
}

// Right clicks go on to the grid's own handling, as before an interpreter.
void QueryGridPanel::OnCellEvent(wxGridEvent& event) {
  if (interpreter_) interpreter_->Interpret(event);
  // A left double click ends here, so the grid does not handle it as well.
  if (event.GetEventType() != wxEVT_GRID_CELL_LEFT_DCLICK) event.Skip();
}

std::string QueryGridPanel::CellText(int row, int col) const {
  // Positions outside the grid give an empty text, so callers need not check the row and column of
  // an event first.
  if (row < 0 || col < 0 || row >= grid_->GetNumberRows() || col >= grid_->GetNumberCols()) return {};
  return grid_->GetCellValue(row, col).ToStdString(wxConvUTF8);
}

void QueryGridPanel::Reload() {
  if (query_.empty()) return;
  // SetQuery assigns to query_ while its parameter is a reference, so it gets a copy instead of
  // the member itself. Reloading starts again at the first page, even if more pages were shown.
  const std::string query = query_;
  SetQuery(query, page_size_);
}

void QueryGridPanel::SetQuery(const std::string& query, int page_size) {
  // Without a query, a database or a positive page size the call does nothing and the grid keeps
  // what it shows.
  if (query.empty() || db_ == nullptr || page_size <= 0) return;
  if (!IsSelectText(query)) {
    LogAtLevel(kLevelScreenError, _("Cannot initialize data display. Database error!").ToStdString(wxConvUTF8) +
                                      " EID1: the query is no SELECT");
    return;
  }
  wxBusyCursor busy;
  query_ = query;
  page_size_ = page_size;
  rows_requested_ = page_size;
  kelo::sqlite::Outcome failure;
  // This statement is never stepped; it supplies only the column count and names. Preparing it
  // before the grid is cleared means that a query SQLite refuses leaves the old rows in place.
  std::optional<kelo::sqlite::Statement> statement = db_->Prepare(PagedQuery(query_, 0, page_size_), failure);
  if (!statement) {
    LogAtLevel(kLevelScreenError, _("Cannot initialize data display. Database error!").ToStdString(wxConvUTF8) +
                                      " EID1: " + std::to_string(failure.primary()) + ":" + failure.message);
    return;
  }
  grid_->BeginBatch();
  grid_->ClearGrid();
  if (grid_->GetNumberRows() > 0) grid_->DeleteRows(0, grid_->GetNumberRows());
  // The columns go too, as the next query may have a different number of them and other names.
  if (grid_->GetNumberCols() > 0) grid_->DeleteCols(0, grid_->GetNumberCols());
  grid_->AppendCols(statement->ColumnCount());
  for (int col = 0; col < statement->ColumnCount(); ++col) {
    grid_->SetColLabelValue(col, wxString::FromUTF8(statement->ColumnName(col)));
  }
  grid_->SetSelectionMode(wxGrid::wxGridSelectRows);
  grid_->EndBatch();
  // The statement is finalised before AppendRows prepares the same text again to read the rows.
  statement.reset();
  AppendRows(PagedQuery(query_, 0, page_size_), "EID1: ");
}

// Adds the rows of one page below those already shown and returns true only if the query ran to
// its end. Rows read before an error stay in the grid.
bool QueryGridPanel::AppendRows(const std::string& paged, const char* step) {
  kelo::sqlite::Outcome failure;
  std::optional<kelo::sqlite::Statement> statement = db_->Prepare(paged, failure);
  wxBusyCursor busy;
  grid_->BeginBatch();
  kelo::sqlite::Statement::StepResult result = kelo::sqlite::Statement::StepResult::kError;
  // If preparing failed, the loop is skipped and `failure` keeps the reason for the log.
  while (statement && (result = statement->Step()) == kelo::sqlite::Statement::StepResult::kRow) {
    grid_->AppendRows(1);
    const int row = grid_->GetNumberRows() - 1;
    for (int col = 0; col < statement->ColumnCount() && col < grid_->GetNumberCols(); ++col) {
      grid_->SetCellValue(row, col, wxString::FromUTF8(statement->ColumnText(col)));
    }
  }
  grid_->EndBatch();
  // A failed step reports through the connection, so its outcome is fetched before anything else
  // can use the database.
  if (statement && result == kelo::sqlite::Statement::StepResult::kError) failure = db_->LastOutcome();
  FollowRows();
  if (statement && result == kelo::sqlite::Statement::StepResult::kDone) return true;
  LogAtLevel(kLevelScreenError, step + std::to_string(failure.primary()) + ":" + failure.message);
  return false;
}

void QueryGridPanel::FollowRows() {
  const int rows = grid_->GetNumberRows();
  status_->SetLabel(_("Dataset 1 to ") + wxString::Format("%d", rows));
  // Fewer rows than requested means the data has ended. With 700 rows and pages of 500, the first
  // page gives 500 of 500 and keeps the buttons on; the second gives 700 of 1000 and turns them
  // off. With exactly 1000 rows it takes one more, empty page to find the end.
  const bool full = rows >= rows_requested_;
  next_->Enable(full);
  all_->Enable(full);
  grid_->AutoSize();
  Layout();
}

void QueryGridPanel::NextPage() {
  if (db_ == nullptr || query_.empty()) return;
  // The offset is the number of rows requested so far, so the page must be built before that
  // number grows. It must also grow before AppendRows, whose FollowRows compares against the new
  // total.
  const std::string paged = PagedQuery(query_, rows_requested_, page_size_);
  rows_requested_ += page_size_;
  AppendRows(paged, "EAD1: ");
}

void QueryGridPanel::AllRows() {
  if (db_ == nullptr || query_.empty()) return;
  // Continues after the rows already requested instead of reading them again.
  const std::string paged = PagedQuery(query_, rows_requested_, kAllRows);
  rows_requested_ += kAllRows;
  AppendRows(paged, "EAD1: ");
}

void QueryGridPanel::OnPageButton(wxCommandEvent& event) {
  if (event.GetEventObject() == next_) NextPage();
  if (event.GetEventObject() == all_) AllRows();
}

std::string QueryGridPanel::StatusText() const { return status_->GetLabel().ToStdString(wxConvUTF8); }

}  // namespace kelo::orlan
