/*
 * Bundles the application's services; the lambda fetches the worker when a page calls it.
 */
#include "frame/dialogs/devices/settings_page_services.h"

#include "frame/app/kelo_app.h"

namespace kelo::dialogs {

SettingsPageServices SettingsPageServicesOf(kelo::app::CKeloApp& app) {
  return {app.Window(), app, [&app] { return app.GetSyncThread(true); }};
}

}  // namespace kelo::dialogs
