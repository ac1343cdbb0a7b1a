/*
 * Builds the order form's request and carries it out: the download gets a callback that opens the
 * fetched file, and its result decides between silence and an error box. An empty server ends the
 * call before anything is requested.
 */
#include "programs/kelolabel/program/order_sheet.h"

#include <ctime>

#include "kits/companion/launcher/program_launcher.h"
#include "programs/kelolabel/program/language.h"
#include "platform/sys/shell_folders.h"
#include "platform/ui/message_box.h"

namespace kelo::label {
namespace {

// The download's own words after the prefix stay as they came.
std::string TranslatedFailure(const std::string& error) {
  const std::string prefix = kOrderFormError;
  // An error shorter than the prefix, even an empty one, compares unequal and is returned
  // untranslated.
  if (error.compare(0, prefix.size(), prefix) != 0) return error;
  // Only the fixed prefix can be a catalogue key; the rest varies from failure to failure.
  return Translated(prefix) + error.substr(prefix.size());
}

}  // namespace

OrderFormRequest OrderSheetRequest(const std::string& web_server, const std::string& language) {
  OrderFormRequest request;
  request.server = web_server;
  request.language = language;
  request.folder = sys::RuntimeFolder();
  request.now = std::time(nullptr);
  return request;
}

bool ShowOrderSheet(internet::HttpClient& client, const OrderFormRequest& request, wxWindow* parent) {
  if (request.server.empty()) {
    ui::ShowMessageBox(parent, Translated(kNoWebServer), Translated("Error"), ui::MB_OK | ui::MB_ICONERROR);
    return false;
  }
  const OrderFormResult result = DownloadOrderForm(client, request, [](const std::filesystem::path& file) {
    return app::CurrentProgramLauncher().StartCompanion("xdg-open", {file.string()});
  });
  if (!result.ok) ui::ShowMessageBox(parent, TranslatedFailure(result.error), Translated("Error"), ui::MB_OK | ui::MB_ICONERROR);
  return result.ok;
}

}  // namespace kelo::label
