// CSealRow: the cells of the report's table row being read and what the
// rows read so far leave behind: the caption row, the totals already
// processed and the previous seal's time.
//
// The first row with a cell after a file announcement (or after start-up)
// is the table's caption row and never a seal. A row is a seal when its
// total (cell 12) is a number other than 0 not processed before, so that a
// report read again adds nothing. Not thread-safe; lives as long as the
// token assembly.
#pragma once

#include <map>
#include <set>
#include <string>

#include "parsers/framework/token_helper.h"
#include "platform/base/wintypes.h"

namespace kelo::parsers::melag_seal3 {

class CSealRow {
 public:
  // The cell of a group of the row expression (1 to 20), trimmed of blanks
  // and "-"; an empty text stores nothing, a cell keeps its first text.
  void SetCell(int group, const std::string& text);
  // The text of the separator line before the row ("next ..." marks it).
  void SetMarker(const std::string& text) { marker_ = text; }
  // After the row's last cell: true when it was taken as the caption row
  // (its cells are then gone), false when it is to be processed.
  bool TakeCaptionRow();

  // Adds the seal's values to the token under construction; false, adding
  // nothing, when the row is no seal or a seal read before.
  bool ProcessRow(CTokenHelper* token);
  // The seal just processed lies earlier in the day than the one before.
  bool TimeWentBackwards() const { return time_went_backwards_; }

  // The cells and the marker go; what the earlier rows left stays.
  void ClearCells();
  // A new file: the caption row and the processed totals go too; the
  // previous seal's time stays, so a file that begins earlier in the day
  // than the last one ended starts a new record.
  void Clear();

 private:
  std::string Cell(int index) const;
  void AddStatus(CTokenHelper* token) const;
  void AddTime(CTokenHelper* token);
  void AddSealLimits(CTokenHelper* token) const;

  std::map<int, std::string> cells_;
  std::string marker_;
  bool caption_row_taken_ = false;
  std::set<long> totals_;
  DATE previous_time_ = 0;
  bool has_previous_time_ = false;
  bool time_went_backwards_ = false;
};

}  // namespace kelo::parsers::melag_seal3
