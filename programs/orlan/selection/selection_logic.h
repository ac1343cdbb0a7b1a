// What the instrument selection panel does with its buttons, kept apart from
// the windows so that a panel of any toolkit mirrors it: the toggles' states,
// the filter choice and which filter the list runs. The list is the
// panel's instrument list (queries set, re-run and searched).
//
// An emptied search field runs the chosen filter's base query, as releasing
// Search does, so that the list always shows what the choice says.
#pragma once

#include <string>

#include "programs/orlan/selection/filter_queries.h"

namespace kelo::orlan::selection {

class SelectionList {
 public:
  virtual ~SelectionList() = default;
  // The first pair ever set is the list's default and runs at once.
  virtual void SetQueryPair(const QueryPair& pair, const std::string& table) = 0;
  // Runs the last query again.
  virtual void Requery() = 0;
  // The filtered query with the text; an empty text runs the base query.
  virtual void Search(const std::string& text) = 0;
};

enum class Command { kRefresh, kTemplates, kFree, kShowAll, kSets, kSingleParts, kSearch, kForward, kBack };
enum class View { kInstruments, kLoads };

inline constexpr int kLoadViewBit = 64;
inline constexpr int kInstrumentViewBit = 128;
inline constexpr int kFreeBit = 1024;

enum class Choice { kAll = 0, kSingle = 1, kContainer = 2, kFreeInstruments = 3, kCollective = 4 };

struct SelectionControls {
  bool loads = false;
  bool instruments = false;
  bool toplevel = false;
  bool single_parts = false;
  bool sets = false;
  bool free = false;
  bool templates = false;
  bool search = false;
  bool search_shown = false;
  bool view_switches_shown = false;
  bool free_shown = false;
  bool templates_shown = true;
  bool back_enabled = false;
  bool forward_enabled = true;
  Choice choice = Choice::kAll;
};

class SelectionLogic {
 public:
  // The list must outlive the logic.
  explicit SelectionLogic(SelectionList& list) : list_(list) {}

  // A button pressed or a toggle clicked (its new state already in
  // controls()); kRefresh for a run without a control.
  void HandleCommand(Command command);
  // The Loads or Instruments toggle clicked (its new state in controls()).
  void SwitchView(View clicked);
  void UpdateControls(int flags);
  void ChooseFilter(Choice choice);
  // 1 as ">>", 2 as "<<", 3 the free instruments; others nothing.
  void ApplyFilter(int kind);
  void SearchTextChanged(const std::string& text);

  SelectionControls& controls() { return controls_; }
  Filter filter() const { return filter_; }

 private:
  void SetFilter(Filter filter);
  void ChoosePairFromToggles();

  SelectionList& list_;
  SelectionControls controls_;
  Filter filter_ = Filter::kAll;
};

}  // namespace kelo::orlan::selection
