#include "platform/ui/fixed_scroll_bars.h"

#include <gtk/gtk.h>

#include <wx/window.h>

namespace kelo::ui {

void UseFixedScrollBars(wxWindow& control) {
  GtkWidget* widget = control.GetHandle();
  if (widget == nullptr || !GTK_IS_SCROLLED_WINDOW(widget)) return;
  gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
  // Fixed bars take room of their own: a box made smaller than them (as a
  // page not laid out yet makes its content) would be laid out with bars
  // squeezed below their least size.
  GtkRequisition least{};
  gtk_widget_get_preferred_size(widget, &least, nullptr);
  const wxSize bars(least.width, least.height);
  wxSize min_size = control.GetMinSize();
  min_size.IncTo(bars);
  control.SetMinSize(min_size);
  wxSize size = control.GetSize();
  size.IncTo(bars);
  control.SetSize(size);
}

}  // namespace kelo::ui
