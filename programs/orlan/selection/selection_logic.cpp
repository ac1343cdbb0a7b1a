/*
 * Turns clicks, choices and view switches into control states and a filter for the list. The
 * caller first writes the new toggle values into controls() and then calls in. SwitchView,
 * UpdateControls, ChooseFilter and ApplyFilter lead back to HandleCommand for part of their work,
 * and HandleCommand picks the query pair from the toggles only in the instrument view. The caller
 * reads the states again afterwards, because a call may change toggles other than the clicked one.
 */
#include "programs/orlan/selection/selection_logic.h"

namespace kelo::orlan::selection {

void SelectionLogic::SetFilter(Filter filter) {
  filter_ = filter;
  // Setting a pair does not run it, apart from the list's first one, so the callers follow with
  // Requery.
  list_.SetQueryPair(QueriesOf(filter), kInstrumentTable);
}

void SelectionLogic::HandleCommand(Command command) {
  SelectionControls& c = controls_;
  // Templates and free behave as a radio pair: a click on the pressed one
  // leaves it pressed.
  if (command == Command::kTemplates) {
    if (c.templates) {
      c.free = false;
    } else {
      c.templates = true;
    }
  }
  if (command == Command::kFree) {
    if (c.free) {
      c.templates = false;
    } else {
      c.free = true;
    }
  }
  if (command == Command::kShowAll) {
    if (!c.instruments) return;
    c.toplevel = c.sets = c.single_parts = false;
    c.choice = Choice::kAll;
    SetFilter(Filter::kAll);
    list_.Requery();
    return;
  }
  if (command == Command::kSets) c.single_parts = false;
  if (command == Command::kSingleParts) c.sets = false;
  if (command == Command::kSearch) {
    c.search_shown = c.search;
    if (c.search) return;  // the typed text searches (SearchTextChanged)
    list_.Search({});
  }
  if (command == Command::kForward) {
    c.single_parts = true;
    c.sets = false;
    c.forward_enabled = false;
    c.back_enabled = true;
    c.choice = Choice::kSingle;
  }
  if (command == Command::kBack) {
    c.toplevel = c.sets = c.single_parts = false;
    c.back_enabled = false;
    c.forward_enabled = true;
    c.choice = Choice::kAll;
  }
  // In the load view this run of the current pair is the last step; in the instrument view the
  // pair is chosen from the toggles next and run again.
  list_.Requery();
  if (c.instruments) ChoosePairFromToggles();
}

void SelectionLogic::ChoosePairFromToggles() {
  // The last match wins: with Sets and Toplevel both pressed the filter ends as kToplevel, and
  // single parts override both.
  Filter filter = Filter::kAll;
  if (controls_.sets) filter = Filter::kContainer;
  if (controls_.toplevel) filter = Filter::kToplevel;
  if (controls_.single_parts) filter = Filter::kSingle;
  SetFilter(filter);
  list_.Requery();
}

void SelectionLogic::SwitchView(View clicked) {
  SelectionControls& c = controls_;
  if (clicked == View::kInstruments) {
    // The clicked toggle arrives already flipped: true means its view was switched on, false that
    // the active one was clicked, which puts it back.
    if (c.instruments) {
      c.loads = false;
      c.free_shown = c.templates_shown = false;
    } else {
      c.instruments = true;
    }
  } else {
    if (c.loads) {
      c.instruments = false;
      c.free_shown = c.templates_shown = true;
    } else {
      c.loads = true;
    }
  }
  HandleCommand(Command::kRefresh);
}

void SelectionLogic::UpdateControls(int flags) {
  SelectionControls& c = controls_;
  const bool loads = (flags & kLoadViewBit) != 0;
  const bool instruments = (flags & kInstrumentViewBit) != 0;
  if (loads && instruments) {
    c.view_switches_shown = true;
    c.loads = true;
    c.instruments = false;
    // SwitchView expects the state a click would have left, so loads is set before the call.
    SwitchView(View::kLoads);
    if ((flags & kFreeBit) != 0) {
      c.free = true;
      HandleCommand(Command::kFree);
    }
    return;
  }
  c.view_switches_shown = false;
  if (loads) {
    c.loads = true;
    SwitchView(View::kLoads);
    c.free = true;
    HandleCommand(Command::kFree);
  }
  if (instruments) {
    c.instruments = true;
    SwitchView(View::kInstruments);
    // The refresh inside SwitchView still honours pressed filter toggles; this clears them and
    // brings back all instruments.
    HandleCommand(Command::kShowAll);
  }
}

void SelectionLogic::ChooseFilter(Choice choice) {
  controls_.choice = choice;
  switch (choice) {
    case Choice::kAll: HandleCommand(Command::kShowAll); return;
    case Choice::kSingle: HandleCommand(Command::kForward); return;
    case Choice::kContainer: SetFilter(Filter::kContainer); break;
    case Choice::kFreeInstruments: SetFilter(Filter::kFree); break;
    case Choice::kCollective: SetFilter(Filter::kCollective); break;
  }
  controls_.forward_enabled = false;
  controls_.back_enabled = true;
  list_.Requery();
}

void SelectionLogic::ApplyFilter(int kind) {
  if (kind == 1) HandleCommand(Command::kForward);
  if (kind == 2) HandleCommand(Command::kBack);
  if (kind != 3) return;
  controls_.forward_enabled = false;
  controls_.back_enabled = true;
  controls_.choice = Choice::kFreeInstruments;
  SetFilter(Filter::kFree);
  list_.Requery();
}

void SelectionLogic::SearchTextChanged(const std::string& text) { list_.Search(text); }

}  // namespace kelo::orlan::selection
