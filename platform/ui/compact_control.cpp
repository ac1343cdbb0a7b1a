#include "platform/ui/compact_control.h"

#include <gtk/gtk.h>

#include <wx/window.h>

namespace kelo::ui {

namespace {

// For the widget itself and each of its parts: a provider given to one
// widget's style reaches none of its children.
constexpr char kCompactStyle[] =
    "* { min-height: 0; padding-top: 0; padding-bottom: 0; margin-top: 0; margin-bottom: 0;"
    " border-top-width: 0; border-bottom-width: 0; }";

void AddStyle(GtkWidget* widget, GtkStyleProvider* style) {
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), style, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The cells of a list's shown entry pad their text by properties of
  // their own, beyond the reach of a style.
  if (GTK_IS_CELL_LAYOUT(widget)) {
    GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(widget));
    for (GList* cell = cells; cell != nullptr; cell = cell->next) g_object_set(cell->data, "ypad", 0, nullptr);
    g_list_free(cells);
  }
  if (GTK_IS_CONTAINER(widget))
    gtk_container_forall(
        GTK_CONTAINER(widget), [](GtkWidget* child, gpointer data) { AddStyle(child, GTK_STYLE_PROVIDER(data)); },
        style);
}

}  // namespace

void FitControlToRow(wxWindow& control) {
  GtkWidget* widget = control.GetHandle();
  if (widget == nullptr) return;
  GtkCssProvider* style = gtk_css_provider_new();
  if (gtk_css_provider_load_from_data(style, kCompactStyle, -1, nullptr)) AddStyle(widget, GTK_STYLE_PROVIDER(style));
  g_object_unref(style);
}

}  // namespace kelo::ui
