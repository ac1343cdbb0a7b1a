#include "platform/ui/window_map_wait.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

#include <utility>

namespace kelo::ui {
namespace {

// GDK marks a window withdrawn until the display reports it mapped.
bool IsMapped(GtkWidget* widget) {
  GdkWindow* window = gtk_widget_get_window(widget);
  return window != nullptr && (gdk_window_get_state(window) & GDK_WINDOW_STATE_WITHDRAWN) == 0;
}

}  // namespace

CWindowMapWait::CWindowMapWait(wxTopLevelWindow* window, int bound_ms, std::function<void()> step)
    : step_(std::move(step)) {
  auto* widget = window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
  bound_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Run(); });
  if (widget && !IsMapped(widget)) {
    widget_ = widget;
    handler_ = g_signal_connect(widget, "map-event", G_CALLBACK(&CWindowMapWait::OnMapEvent), this);
    bound_.StartOnce(bound_ms);
    return;
  }
  // Mapped already, or nothing to wait for: still from the event loop.
  later_.CallAfter([this] { Run(); });
}

CWindowMapWait::~CWindowMapWait() {
  bound_.Stop();
  Disconnect();
}

int CWindowMapWait::OnMapEvent(void*, void*, void* self) {
  auto* wait = static_cast<CWindowMapWait*>(self);
  // The map event is still being dispatched; the step may open dialogs.
  wait->Disconnect();
  wait->later_.CallAfter([wait] { wait->Run(); });
  return FALSE;
}

void CWindowMapWait::Disconnect() {
  if (handler_ != 0) g_signal_handler_disconnect(widget_, handler_);
  handler_ = 0;
}

void CWindowMapWait::Run() {
  bound_.Stop();
  Disconnect();
  if (!step_) return;
  std::function<void()> step = std::move(step_);
  step_ = nullptr;
  step();
}

}  // namespace kelo::ui
