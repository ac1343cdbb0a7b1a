// The windows of a process as assistive technology reads them: for the
// tests that look for a text a window draws itself or holds in a field.
// The caller has called atspi_init; the program was started without the
// switches that keep its windows from assistive technology.
#pragma once

#include <atspi/atspi.h>
#include <sys/types.h>

#include <functional>
#include <string>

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

}  // namespace kelo::main::testing
