#include "platform/ui/fixed_scroll_bars.h"

#include <gtk/gtk.h>

#include <wx/window.h>

namespace kelo::ui {

void UseFixedScrollBars(wxWindow& control) {
  GtkWidget* widget = control.GetHandle();
  if (widget == nullptr || !GTK_IS_SCROLLED_WINDOW(widget)) return;
  gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}

}  // namespace kelo::ui
