// The list of the rows of one query over the assignment database:
// instruments or loads. It is virtual: the whole result stays in memory
// and the control asks for the visible cells only. A row is dragged as
// "table:id"; activation and the context menu ask the main window to
// show, edit or create an instrument. Queries are ignored until the owner
// enables them once the program has started.
#pragma once

#include <wx/dataobj.h>
#include <wx/listctrl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "programs/orlan/core/dataset.h"
#include "kits/companion/data/data_log.h"
#include "platform/corelib/sqlite/database.h"

class wxImageList;

namespace kelo::orlan::lists {

inline constexpr char kQueryRuns[] = "(Query runs)";
inline constexpr char kNoData[] = "(No data)";
inline constexpr char kSqlError[] = "(Error: SQL error)";
inline constexpr int kMenuDisplay = 6000;
inline constexpr int kMenuEdit = 6001;
inline constexpr int kMenuNew = 6002;
inline constexpr int kNoticeEditInstrument = 806;
inline constexpr int kNoticeNewInstrument = 805;

struct ListServices {
  // Null while the databases are not open: every query gives no rows.
  const kelo::sqlite::Database* db = nullptr;
  kelo::controller::data::DataLog log;
  // The program's status image list; not owned, may be null.
  wxImageList* icons = nullptr;
  // A notice to the main window (code, id, text).
  std::function<void(int code, std::int64_t id, const std::string& text)> notify;
};

class InstrListCtrl : public wxListCtrl {
 public:
  enum class State { kShown = 0, kSuspended = 2, kError = 3, kNoData = 4, kRunning = 5 };

  // `flags`: the lowest of the bits 1, 2, 4 and 8 set gives the mode.
  InstrListCtrl(wxWindow* parent, ListServices services, long flags);

  void EnableQueries();
  void SetQueries(const std::string& base, const std::string& filter, const std::string& table);
  void RunQuery(const std::string& query, const std::string& table);
  // The filter query with the text bound; an empty text runs the base query.
  void FilterQuery(const std::string& text);
  void RequeryList();
  // The status image list rows draw their icons from from now on; not
  // owned, it must outlive the list. Null: rows show no icon.
  void SetStatusIcons(wxImageList* icons);
  wxImageList* status_icons() const { return services_.icons; }

  std::int64_t GetRowId(long row) const;
  // The text a drag of that row carries; empty for none.
  std::string DragText(long row) const;
  // What a drag of that row hands the drop target; null for none.
  std::unique_ptr<wxTextDataObject> DragData(long row) const;

  State state() const { return state_; }
  int mode() const { return mode_; }
  const std::string& table_name() const { return table_; }
  const std::string& placeholder() const { return placeholder_; }
  const std::string& last_drag() const { return drag_text_; }
  std::string HeaderLabel() const;
  std::size_t row_count() const { return rows_.size(); }

  wxString OnGetItemText(long item, long column) const override;
  int OnGetItemImage(long item) const override;

 private:
  void CreateColumns();
  bool Suspended() const { return state_ == State::kSuspended; }
  void Load(const std::string& query, const std::vector<std::string>& texts);
  void ShowCount();
  void OnBeginDrag(wxListEvent& event);
  void OnActivated(wxListEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnMenu(int command, std::int64_t id);
  void OnSize(wxSizeEvent& event);

  ListServices services_;
  int mode_;
  State state_ = State::kSuspended;
  std::string placeholder_;
  std::vector<DbRow> rows_;
  bool has_result_ = false;
  std::string table_;
  std::string base_query_;
  std::string filter_query_;
  std::string default_query_;
  std::string last_query_;
  std::string filter_text_;
  bool filtered_ = false;
  std::string drag_text_;
  int image_count_ = 0;
};

}  // namespace kelo::orlan::lists
