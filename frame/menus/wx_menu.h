// Built menus as toolkit menus, and the one table between the system's
// command ids and the toolkit's window ids. Menu items take ids below
// 0x7FFF only, while most commands lie above it (32772 ..., 57601 ...):
// those move down by kCommandIdShift. Commands below 2767 keep their id;
// no command lies between 2767 and 32766, and none is moved into the
// toolkit's reserved range (wxID_LOWEST ... wxID_HIGHEST, 4999 ... 5999),
// as no command lies between 34999 and 35999.
//
// GUI thread only; the caller owns what it gets.
#pragma once

#include <functional>

#include "frame/menus/dynamic_menu.h"

class wxMenu;
class wxMenuBar;

namespace kelo::menus {

inline constexpr UINT kFirstShiftedCommand = 32767;
inline constexpr UINT kCommandIdShift = 30000;

int ToWindowId(UINT command);
UINT ToCommandId(int window_id);

// Every top-level popup becomes a menu of the bar; top-level items that
// open nothing have no place on a bar and are left out.
wxMenuBar* ToMenuBar(const Menu& menu);
// Items whose command is_checkable names can carry a check mark.
wxMenu* ToMenu(const Menu& menu, const std::function<bool(UINT)>& is_checkable = {});

// Drops the items whose command is not enabled now, then the separators
// that stand alone.
void RemoveDisabledMenuItems(Menu& menu, const std::function<bool(UINT)>& is_enabled);

}  // namespace kelo::menus
