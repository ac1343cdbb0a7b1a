// The windows of a process as assistive technology reads them: for the
// tests that look for a text a window draws itself or holds in a field.
// The caller has called atspi_init; the program was started without the
// switches that keep its windows from assistive technology.
#pragma once

#include <atspi/atspi.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace kelo::main::testing {

// Calls `visit` with each top-level accessible object of the process and
// its name (empty when it has none); the object lives as long as the call.
inline void ForEachAccessibleWindow(pid_t pid,
                                    const std::function<void(AtspiAccessible*, const std::string&)>& visit) {
  AtspiAccessible* desktop = atspi_get_desktop(0);
  if (desktop == nullptr) return;
  for (gint index = 0; index < atspi_accessible_get_child_count(desktop, nullptr); ++index) {
    AtspiAccessible* application = atspi_accessible_get_child_at_index(desktop, index, nullptr);
    if (application == nullptr) continue;
    if (atspi_accessible_get_process_id(application, nullptr) == static_cast<guint>(pid)) {
      for (gint child = 0; child < atspi_accessible_get_child_count(application, nullptr); ++child) {
        AtspiAccessible* window = atspi_accessible_get_child_at_index(application, child, nullptr);
        if (window == nullptr) continue;
        gchar* name = atspi_accessible_get_name(window, nullptr);
        visit(window, name != nullptr ? name : "");
        g_free(name);
        g_object_unref(window);
      }
    }
    g_object_unref(application);
  }
  g_object_unref(desktop);
}

// The names of the object and of all below it, and the texts of those that
// hold text, a line each.
inline void CollectAccessibleTexts(AtspiAccessible* node, std::string& texts, int depth = 0) {
  if (node == nullptr || depth > 24) return;
  if (gchar* name = atspi_accessible_get_name(node, nullptr)) {
    texts += std::string(name) + "\n";
    g_free(name);
  }
  if (AtspiText* text = atspi_accessible_get_text_iface(node)) {
    if (gchar* all = atspi_text_get_text(text, 0, atspi_text_get_character_count(text, nullptr), nullptr)) {
      texts += std::string(all) + "\n";
      g_free(all);
    }
    g_object_unref(text);
  }
  for (gint index = 0; index < atspi_accessible_get_child_count(node, nullptr); ++index) {
    AtspiAccessible* child = atspi_accessible_get_child_at_index(node, index, nullptr);
    CollectAccessibleTexts(child, texts, depth + 1);
    if (child != nullptr) g_object_unref(child);
  }
}

// A menu item as assistive technology reads it: the names of the popups
// above it, from the bar's or the context menu's first level down, its own
// name, and whether it can be chosen now and carries a check mark. A popup
// states what its items can do only while it is shown.
struct AccessibleMenuItem {
  std::vector<std::string> popups;
  std::string name;
  bool sensitive = false;
  bool checked = false;
};

namespace detail {

inline bool HasState(AtspiAccessible* node, AtspiStateType state) {
  AtspiStateSet* states = atspi_accessible_get_state_set(node);
  const bool has = states != nullptr && atspi_state_set_contains(states, state);
  if (states != nullptr) g_object_unref(states);
  return has;
}

inline std::string NameOf(AtspiAccessible* node) {
  gchar* name = atspi_accessible_get_name(node, nullptr);
  const std::string text = name != nullptr ? name : "";
  g_free(name);
  return text;
}

inline void CollectMenuItems(AtspiAccessible* menu, std::vector<std::string>& popups,
                             std::vector<AccessibleMenuItem>& items) {
  for (gint index = 0; index < atspi_accessible_get_child_count(menu, nullptr); ++index) {
    AtspiAccessible* child = atspi_accessible_get_child_at_index(menu, index, nullptr);
    if (child == nullptr) continue;
    const AtspiRole role = atspi_accessible_get_role(child, nullptr);
    if (role == ATSPI_ROLE_MENU) {
      popups.push_back(NameOf(child));
      CollectMenuItems(child, popups, items);
      popups.pop_back();
    } else if (role == ATSPI_ROLE_MENU_ITEM || role == ATSPI_ROLE_CHECK_MENU_ITEM ||
               role == ATSPI_ROLE_RADIO_MENU_ITEM) {
      items.push_back({popups, NameOf(child), HasState(child, ATSPI_STATE_SENSITIVE),
                       HasState(child, ATSPI_STATE_CHECKED)});
    }
    g_object_unref(child);
  }
}

// The first object of that role below the node, looked for no deeper than
// `depth` levels: menus stand near the top of their window.
inline AtspiAccessible* FindRole(AtspiAccessible* node, AtspiRole role, int depth) {
  if (node == nullptr || depth < 0) return nullptr;
  for (gint index = 0; index < atspi_accessible_get_child_count(node, nullptr); ++index) {
    AtspiAccessible* child = atspi_accessible_get_child_at_index(node, index, nullptr);
    if (child == nullptr) continue;
    if (atspi_accessible_get_role(child, nullptr) == role) return child;
    AtspiAccessible* found = FindRole(child, role, depth - 1);
    g_object_unref(child);
    if (found != nullptr) return found;
  }
  return nullptr;
}

}  // namespace detail

// The items of the menu bar of the process's window of that name, every
// popup's.
inline std::vector<AccessibleMenuItem> AccessibleMenuBar(pid_t pid, const std::string& window_name) {
  std::vector<AccessibleMenuItem> items;
  ForEachAccessibleWindow(pid, [&](AtspiAccessible* window, const std::string& name) {
    if (name != window_name || !items.empty()) return;
    if (AtspiAccessible* bar = detail::FindRole(window, ATSPI_ROLE_MENU_BAR, 4)) {
      std::vector<std::string> popups;
      detail::CollectMenuItems(bar, popups, items);
      g_object_unref(bar);
    }
  });
  return items;
}

// The items of the context menu the process shows now; none while it
// shows none.
inline std::vector<AccessibleMenuItem> AccessibleContextMenu(pid_t pid) {
  std::vector<AccessibleMenuItem> items;
  ForEachAccessibleWindow(pid, [&](AtspiAccessible* window, const std::string&) {
    if (!items.empty() || atspi_accessible_get_role(window, nullptr) != ATSPI_ROLE_WINDOW ||
        !detail::HasState(window, ATSPI_STATE_SHOWING))
      return;
    if (AtspiAccessible* menu = detail::FindRole(window, ATSPI_ROLE_MENU, 2)) {
      std::vector<std::string> popups;
      detail::CollectMenuItems(menu, popups, items);
      g_object_unref(menu);
    }
  });
  return items;
}

// The screen's rectangles of the objects of that role in the process's
// windows, in the order assistive technology lists them (the tabs of a
// notebook from the first on), with their names.
struct AccessiblePlace {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
};
inline void CollectPlaces(AtspiAccessible* node, AtspiRole role, std::vector<AccessiblePlace>& places, int depth) {
  if (node == nullptr || depth > 24) return;
  for (gint index = 0; index < atspi_accessible_get_child_count(node, nullptr); ++index) {
    AtspiAccessible* child = atspi_accessible_get_child_at_index(node, index, nullptr);
    if (child == nullptr) continue;
    if (atspi_accessible_get_role(child, nullptr) == role) {
      if (AtspiComponent* component = atspi_accessible_get_component_iface(child)) {
        if (AtspiRect* rect = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr)) {
          places.push_back({detail::NameOf(child), rect->x, rect->y, rect->width, rect->height});
          g_free(rect);
        }
        g_object_unref(component);
      }
    } else {
      CollectPlaces(child, role, places, depth + 1);
    }
    g_object_unref(child);
  }
}
inline std::vector<AccessiblePlace> AccessiblePlaces(pid_t pid, AtspiRole role) {
  std::vector<AccessiblePlace> places;
  ForEachAccessibleWindow(pid, [&](AtspiAccessible* window, const std::string&) {
    CollectPlaces(window, role, places, 0);
  });
  return places;
}

}  // namespace kelo::main::testing
