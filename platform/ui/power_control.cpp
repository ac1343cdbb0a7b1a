/*
 * Sends logind one blocking D-Bus call and reports whether it was answered without an error.
 */
#include "platform/ui/power_control.h"

#include <gio/gio.h>

namespace kelo::ui {

bool CLogindPowerControl::PowerOff() {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
  if (bus == nullptr) {
    g_clear_error(&error);
    return false;
  }
  constexpr int kTimeoutMs = 25000;
  GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.login1", "/org/freedesktop/login1",
                                                "org.freedesktop.login1.Manager", "PowerOff",
                                                g_variant_new("(b)", FALSE), nullptr, G_DBUS_CALL_FLAGS_NONE,
                                                kTimeoutMs, nullptr, &error);
  // A refusal, a time-out and a lost connection all give a null reply.
  const bool asked = reply != nullptr;
  if (reply) g_variant_unref(reply);
  // Does nothing when no error was set, so both outcomes pass through here.
  g_clear_error(&error);
  g_object_unref(bus);
  return asked;
}

}  // namespace kelo::ui
