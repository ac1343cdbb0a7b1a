// What a click on a row of a query grid means depends on what the grid
// shows: an interpreter attached to the grid panel gets the grid's cell
// events (left double click, right click, right double click) and gives
// them their meaning. The panel owns its one interpreter; attaching another
// deletes the previous one.
#pragma once

#include <wx/event.h>
#include <wx/grid.h>

#include <functional>

#include "programs/orlan/window/audit_entry_dialog.h"

namespace kelo::orlan {

class QueryGridPanel;

class COdbcGridEventInterpreter : public wxEvtHandler {
 public:
  // The panel owns the interpreter and outlives it.
  explicit COdbcGridEventInterpreter(QueryGridPanel& panel) : panel_(panel) {}
  ~COdbcGridEventInterpreter() override = default;

  virtual void Interpret(wxGridEvent& event) {}

 protected:
  QueryGridPanel& panel() { return panel_; }

 private:
  QueryGridPanel& panel_;
};

// A left double click on a row of the audit trail opens its entry, when the
// row names one (AuditEntryOfRow); every other event means nothing.
class AuditInterpreter : public COdbcGridEventInterpreter {
 public:
  using EntryOpener = std::function<void(QueryGridPanel& panel, const AuditEntryKey& key)>;
  AuditInterpreter(QueryGridPanel& panel, EntryOpener open) : COdbcGridEventInterpreter(panel), open_(std::move(open)) {}

  void Interpret(wxGridEvent& event) override;

 private:
  EntryOpener open_;
};

}  // namespace kelo::orlan
