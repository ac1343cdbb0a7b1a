/*
 * Hands the name as UTF-8 to the accessible object of the window's GTK widget; without a widget
 * nothing happens.
 */
#include "platform/ui/accessible_name.h"

#include <gtk/gtk.h>

#include <wx/window.h>

namespace kelo::ui {

void SetAccessibleName(wxWindow& window, const wxString& name) {
  GtkWidget* widget = window.GetHandle();
  if (widget == nullptr) return;
  atk_object_set_name(gtk_widget_get_accessible(widget), name.utf8_str());
}

}  // namespace kelo::ui
