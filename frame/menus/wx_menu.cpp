/*
 * Builds wxWidgets menus from a tree of menu entries and converts command ids to the window ids
 * those menus carry. ToMenu and Fill call each other, one level of popups per round, while
 * ToMenuBar builds one such menu for each top-level popup. ToCommandId undoes ToWindowId, so a
 * change to one needs the matching change in the other.
 */
#include "frame/menus/wx_menu.h"

#include <wx/menu.h>

#include "platform/text/code_page.h"

namespace kelo::menus {
namespace {

using kelo::app::MenuEntry;

wxString Text(const std::u16string& text) { return wxString::FromUTF8(kelo::text::Utf16ToUtf8(text)); }

void Fill(wxMenu* target, const Menu& menu, const std::function<bool(UINT)>& is_checkable) {
  for (const MenuEntry& entry : menu) {
    switch (entry.kind) {
      case MenuEntry::kPopup: target->AppendSubMenu(ToMenu(entry.entries, is_checkable), Text(entry.text)); break;
      case MenuEntry::kSeparator: target->AppendSeparator(); break;
      case MenuEntry::kItem:
        target->Append(ToWindowId(entry.id), Text(entry.text), wxString(),
                       is_checkable && is_checkable(entry.id) ? wxITEM_CHECK : wxITEM_NORMAL);
        break;
    }
  }
}

}  // namespace

int ToWindowId(UINT command) {
  return static_cast<int>(command >= kFirstShiftedCommand ? command - kCommandIdShift : command);
}

UINT ToCommandId(int window_id) {
  const UINT id = static_cast<UINT>(window_id);
  // Takes back the shift for ids from 2767 to 32766: 2772 becomes 32772 again, while 1000 passes
  // unchanged.
  return id >= kFirstShiftedCommand - kCommandIdShift && id < kFirstShiftedCommand ? id + kCommandIdShift : id;
}

wxMenu* ToMenu(const Menu& menu, const std::function<bool(UINT)>& is_checkable) {
  auto* result = new wxMenu;
  Fill(result, menu, is_checkable);
  return result;
}

wxMenuBar* ToMenuBar(const Menu& menu) {
  auto* bar = new wxMenuBar;
  for (const MenuEntry& entry : menu)
    if (entry.kind == MenuEntry::kPopup) bar->Append(ToMenu(entry.entries), Text(entry.text));
  return bar;
}

void RemoveDisabledMenuItems(Menu& menu, const std::function<bool(UINT)>& is_enabled) {
  // Runs from the last entry to the first, as erasing one moves only the entries behind it, which
  // are already done.
  for (std::size_t i = menu.size(); i-- > 0;) {
    MenuEntry& entry = menu[i];
    if (entry.kind == MenuEntry::kPopup)
      RemoveDisabledMenuItems(entry.entries, is_enabled);
    else if (entry.kind == MenuEntry::kItem && !is_enabled(entry.id))
      menu.erase(menu.begin() + static_cast<std::ptrdiff_t>(i));
  }
  RemoveRedundantSeparators(menu);
}

}  // namespace kelo::menus
