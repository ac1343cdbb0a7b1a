// The check-list boxes of the maintenance pages: each item carries, as its
// item data, the index of the loaded entry it stands for, and keeps text,
// tick and item data when it moves.
#pragma once

#include <initializer_list>
#include <vector>

#include "kits/dialog_kit/window_styles.h"
#include "frame/dialogs/maintenance/maintenance_lists.h"

class wxCheckListBox;
class wxWindow;

namespace kelo::dialogs {
class CPropertyPageDynamic;
}

namespace kelo::dialogs::maintenance {

// The layout of the list pages, in dialog units.
inline constexpr int kUnit = 5;
inline constexpr DWORD kListStyle =
    WS_VISIBLE | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
inline constexpr DWORD kButtonStyle = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON;
int ButtonHeight();
// The tree group and the title (also the wizard's header) of a
// maintenance page.
void SetMaintenanceTexts(CPropertyPageDynamic& page, UINT title);
// The width of the widest of the texts as the page's font measures them.
int WidestText(CPropertyPageDynamic& page, std::initializer_list<UINT> texts);

std::vector<ShownEntry> ReadShown(const wxCheckListBox& box);
// Replaces the items, without redrawing meanwhile.
void FillShown(wxCheckListBox& box, const std::vector<ShownEntry>& entries);
void AppendShown(wxCheckListBox& box, const ShownEntry& entry);
// Moves the selected item by one place up (-1) or down (+1); false when
// nothing is selected or it is at that end already.
bool MoveSelected(wxCheckListBox& box, int step);
// Up and down by the selection and the count; both off without a selection.
void EnableMoves(const wxCheckListBox* box, wxWindow* up, wxWindow* down);

}  // namespace kelo::dialogs::maintenance
