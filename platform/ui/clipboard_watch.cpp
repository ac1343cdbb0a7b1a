/*
 * Connects to the GTK clipboard's owner-change signal and passes each notice on to the stored
 * function; without a display it stays idle.
 */
#include "platform/ui/clipboard_watch.h"

#include <gtk/gtk.h>

#include <utility>

namespace kelo::ui {

CClipboardWatch::CClipboardWatch(std::function<void()> on_change) : on_change_(std::move(on_change)) {
  GtkClipboard* clipboard = gdk_display_get_default() ? gtk_clipboard_get(GDK_SELECTION_CLIPBOARD) : nullptr;
  if (!clipboard) return;
  clipboard_ = clipboard;
  handler_id_ = g_signal_connect(clipboard, "owner-change", G_CALLBACK(&CClipboardWatch::OnOwnerChange), this);
}

CClipboardWatch::~CClipboardWatch() {
  // The signal holds a bare pointer to this object, so it must be disconnected before the object
  // is gone.
  if (handler_id_ != 0) g_signal_handler_disconnect(clipboard_, handler_id_);
}

void CClipboardWatch::OnOwnerChange(void*, void*, void* self) {
  auto* watch = static_cast<CClipboardWatch*>(self);
  if (watch->on_change_) watch->on_change_();
}

}  // namespace kelo::ui
