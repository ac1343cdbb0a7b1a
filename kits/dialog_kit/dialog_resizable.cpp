/*
 * Arranges the children on every size event and ties the dialog's placement to its profile
 * section. InitResizable makes the laid-out size the minimum before it restores the stored
 * placement, and OnEndDialog saves to the section it was read from.
 */
#include "kits/dialog_kit/dialog_resizable.h"

#include "kits/dialog_kit/dialog_services.h"
#include "kits/dialog_kit/window_placement.h"

namespace kelo::dialogs {
namespace {

CWindowPlacement PlacementOf(const CString& state_section) {
  if (state_section.IsEmpty()) return CWindowPlacement(nullptr, CString());
  return CWindowPlacement(GetDialogProfile(), CString(kDialogsSection) + "\\" + state_section);
}

}  // namespace

CDialogResizable::CDialogResizable() {
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    layout_.ArrangeLayout();
    event.Skip();
  });
}

void CDialogResizable::AddAnchor(wxWindow* child, Anchor top_left, Anchor bottom_right) {
  if (layout_.GetParent() != this) layout_.SetParent(this);
  layout_.AddAnchor(child, top_left, bottom_right);
}

void CDialogResizable::InitResizable() {
  if (layout_.GetParent() != this) layout_.SetParent(this);
  SetMinClientSize(layout_.GetOriginalSize());
  PlacementOf(GetStateSection()).Restore(this);
  // Restoring may have changed the window's size, so the children are arranged for the size it has
  // now.
  layout_.ArrangeLayout();
}

bool CDialogResizable::OnInitDialog() {
  InitResizable();
  return true;
}

void CDialogResizable::OnEndDialog() { PlacementOf(GetStateSection()).Save(this); }

}  // namespace kelo::dialogs
