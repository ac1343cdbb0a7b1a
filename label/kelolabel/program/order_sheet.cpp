/*
 * Builds the request for an order form, downloads the form and has xdg-open show it, with failures
 * told in an error box.
 */
#include "label/kelolabel/program/order_sheet.h"

#include <ctime>

#include "frame/app/companions/program_launcher.h"
#include "platform/sys/shell_folders.h"
#include "platform/ui/message_box.h"

namespace kelo::label {

OrderFormRequest OrderSheetRequest(const std::string& web_server, const std::string& language) {
  OrderFormRequest request;
  request.server = web_server;
  request.language = language;
  request.folder = sys::RuntimeFolder();
  request.now = std::time(nullptr);
  return request;
}

bool ShowOrderSheet(internet::HttpClient& client, const OrderFormRequest& request, wxWindow* parent) {
  // Without a server nothing is downloaded; the user gets the message at once.
  if (request.server.empty()) {
    ui::ShowMessageBox(parent, kNoWebServer, "Error", ui::MB_OK | ui::MB_ICONERROR);
    return false;
  }
  const OrderFormResult result = DownloadOrderForm(client, request, [](const std::filesystem::path& file) {
    return app::CurrentProgramLauncher().StartCompanion("xdg-open", {file.string()});
  });
  // The box comes before the return, so callers receiving false need not report the failure again.
  if (!result.ok) ui::ShowMessageBox(parent, result.error, "Error", ui::MB_OK | ui::MB_ICONERROR);
  return result.ok;
}

}  // namespace kelo::label
