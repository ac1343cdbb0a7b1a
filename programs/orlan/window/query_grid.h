// The paged query grid: one read query's result page by page, read-only.
// The limit goes after the query: one final ";" (and the blanks around it)
// is dropped and " LIMIT ..." appended, so a ";" inside a literal stays
// part of the query.
#pragma once

#include <wx/grid.h>
#include <wx/panel.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "programs/orlan/window/grid_interpreter.h"
#include "platform/corelib/sqlite/database.h"

class wxButton;
class wxStaticText;

namespace kelo::orlan {

inline constexpr std::int64_t kAllRows = 100000000;

// The query with its limit: " LIMIT <count>" from the start, or
// " LIMIT <offset>,<count>".
std::string PagedQuery(const std::string& query, std::int64_t offset, std::int64_t count);

// Odd rows tinted; in the audit view also the text of rows whose seventh
// column reads exactly "Fehler".
class GridRowColours : public wxGridCellAttrProvider {
 public:
  GridRowColours(const wxGrid& grid, bool audit) : grid_(grid), audit_(audit) {}
  wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) const override;

 private:
  const wxGrid& grid_;
  bool audit_;
};

class QueryGridPanel : public wxPanel {
 public:
  // Null db: the databases are not ready and nothing is queried.
  QueryGridPanel(wxWindow* parent, const kelo::sqlite::Database* db, bool audit_colours, const std::string& name);

  void SetQuery(const std::string& query, int page_size);
  void NextPage();
  void AllRows();
  // The query's first page again, after its rows changed.
  void Reload();
  // The meaning of the grid's cell events, set by the view that shows the
  // grid; replaces (deletes) the previous one.
  void SetInterpreter(std::unique_ptr<COdbcGridEventInterpreter> interpreter) {
    interpreter_ = std::move(interpreter);
  }
  // The cell's text; empty outside the grid.
  std::string CellText(int row, int col) const;

  const std::string& query() const { return query_; }
  int page_size() const { return page_size_; }
  wxGrid& grid() { return *grid_; }
  wxButton& next_button() { return *next_; }
  wxButton& all_button() { return *all_; }
  std::string StatusText() const;

 private:
  // Rows appended; false (logged with the step code) on a failure.
  bool AppendRows(const std::string& paged, const char* step);
  void FollowRows();
  void OnPageButton(wxCommandEvent& event);
  void OnCellEvent(wxGridEvent& event);

  const kelo::sqlite::Database* db_;
  wxGrid* grid_ = nullptr;
  wxStaticText* status_ = nullptr;
  wxButton* next_ = nullptr;
  wxButton* all_ = nullptr;
  std::string query_;
  int page_size_ = 0;
  std::int64_t rows_requested_ = 0;
  std::unique_ptr<COdbcGridEventInterpreter> interpreter_;
};

}  // namespace kelo::orlan
