// The program's instrument list as the selection's list: the pairs, re-runs
// and searches of SelectionLogic go to the list's own queries. A re-run is
// the search last applied, or the base query of the pair set last (the
// list's own re-run repeats the query it ran last, which after a new pair
// is the previous pair's).
#pragma once

#include <string>

#include "programs/orlan/lists/instrument_list.h"
#include "programs/orlan/selection/selection_logic.h"

namespace kelo::orlan::selection {

class SelectableInstrumentList : public lists::InstrListCtrl, public SelectionList {
 public:
  SelectableInstrumentList(wxWindow* parent, lists::ListServices services, long flags)
      : InstrListCtrl(parent, std::move(services), flags) {}

  void SetQueryPair(const QueryPair& pair, const std::string& table) override {
    SetQueries(pair.base, pair.filtered, table);
  }
  void Requery() override { FilterQuery(search_text_); }
  void Search(const std::string& text) override {
    search_text_ = text;
    FilterQuery(text);
  }

 private:
  std::string search_text_;
};

}  // namespace kelo::orlan::selection
