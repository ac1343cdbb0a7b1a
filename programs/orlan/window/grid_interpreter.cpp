/*
 * Reads cells 0 and 8 of a double-clicked audit row and passes their key to the opener, doing
 * nothing when none is set.
 */
#include "programs/orlan/window/grid_interpreter.h"

#include "programs/orlan/window/query_grid.h"

namespace kelo::orlan {

void AuditInterpreter::Interpret(wxGridEvent& event) {
  if (event.GetEventType() != wxEVT_GRID_CELL_LEFT_DCLICK || !open_) return;
  const int row = event.GetRow();
  const std::optional<AuditEntryKey> key = AuditEntryOfRow(panel().CellText(row, 0), panel().CellText(row, 8));
  if (key) open_(panel(), *key);
}

}  // namespace kelo::orlan
