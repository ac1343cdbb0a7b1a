// Built menus as toolkit menus. The command ids of the entries are the
// window's command ids as they stand: none of the system's commands falls
// into the toolkit's reserved range (wxID_LOWEST ... wxID_HIGHEST), so no
// id is mapped.
//
// GUI thread only; the caller owns what it gets.
#pragma once

#include <functional>

#include "frame/menus/dynamic_menu.h"

class wxMenu;
class wxMenuBar;

namespace kelo::menus {

// Every top-level popup becomes a menu of the bar; top-level items that
// open nothing have no place on a bar and are left out.
wxMenuBar* ToMenuBar(const Menu& menu);
wxMenu* ToMenu(const Menu& menu);

// Drops the items whose command is not enabled now, then the separators
// that stand alone.
void RemoveDisabledMenuItems(Menu& menu, const std::function<bool(UINT)>& is_enabled);

}  // namespace kelo::menus
