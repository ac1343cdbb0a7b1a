// The frame's update check: the controller's client version against the
// one the installation records; a different one can only be fetched or the
// client ended. The
// installer is stored whole in the private folder and never started: the
// user is told where it is and installs it. The patient file goes on to the
// next start through the hand-over values.
#include <system_error>

#include "programs/keloassign/core/client_log.h"
#include "programs/keloassign/core/download_file.h"
#include "programs/keloassign/window/client_frame.h"
#include "kits/companion/wire/request_codes.h"
#include "platform/text/code_page.h"
#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::assign {
namespace {

using kelo::ui::TrUtf8;

constexpr char kHandOverName[] = "handover.ini";
constexpr char kInstallerStem[] = "KeloAssign-Client-update";
constexpr char kInstallerExtension[] = ".bin";

}  // namespace

void CClientFrame::CheckForUpdate() {
  if (!connected()) return;
  const VersionOffer offer = FetchOfferedVersion(connection_.get());
  // No answer counts as up to date.
  if (!offer.version || *offer.version == kelo::text::Utf8ToUtf16(start_.installation.version)) return;
  const std::string text = TrUtf8("Your KeloAssign Client version is outdated!") + "\n\n" +
                           TrUtf8("Press 'OK' to update to KeloAssign Client version:") + " " +
                           kelo::text::Utf16ToUtf8(*offer.version);
  const int pressed = kelo::ui::ShowMessageBox(this, text, TrUtf8("Update Warning"),
                                               kelo::ui::MB_OKCANCEL | kelo::ui::MB_ICONWARNING);
  if (pressed != kelo::ui::IDOK) {
    EndClient();
    return;
  }
  const std::optional<std::filesystem::path> folder = PrivateDownloadFolder();
  if (!folder) {
    kelo::ui::ShowMessageBox(this, TrUtf8("The update could not be downloaded."), TrUtf8("Error"),
                             kelo::ui::MB_ICONERROR);
    EndClient();
    return;
  }
  HandOverPatient(*folder);
  std::string reason;
  const Bytes no_key;
  const int started = threaded_request_.Start(
      values_.controller_address, values_.tcp_port, start_.client_key ? *start_.client_key : no_key,
      kelo::controller::kChargeDocumentsUpdate, kClientUpdateText,
      MakeDownloadSink(*folder, kInstallerStem, kInstallerExtension),
      [this](ThreadedOutcome outcome) { CallAfter([this, outcome] { ShowUpdateDownloaded(outcome); }); }, reason);
  if (started != 0) ShowUpdateDownloaded({false, {}, {}, reason});
}

void CClientFrame::HandOverPatient(const std::filesystem::path& folder) {
  std::filesystem::path handed;
  std::error_code error;
  if (start_.patient.present && std::filesystem::is_regular_file(start_.patient.path, error)) {
    handed = folder / kHandOverName;
    // The practice software's file is consumed at close: the next start
    // reads the copy.
    if (!std::filesystem::copy_file(start_.patient.path, handed, std::filesystem::copy_options::overwrite_existing,
                                    error)) {
      LogFailure("patient hand-over", error.message());
      handed.clear();
    }
  }
  if (!WriteHandOver(handed)) LogFailure("patient hand-over", "the hand-over values were not written");
}

void CClientFrame::ShowUpdateDownloaded(const ThreadedOutcome& outcome) {
  if (outcome.ok) {
    kelo::ui::ShowMessageBox(this,
                             TrUtf8("The update was saved as:") + "\n" + outcome.file.string() + "\n\n" +
                                 TrUtf8("Please install it, then start KeloAssign again."),
                             TrUtf8("Update"), kelo::ui::MB_ICONINFORMATION);
  } else {
    LogFailure("client update", outcome.reason);
    kelo::ui::ShowMessageBox(this, TrUtf8("The update could not be downloaded."), TrUtf8("Error"),
                             kelo::ui::MB_ICONERROR);
  }
  EndClient();
}

void CClientFrame::EndClient() {
  ending_ = true;
  CallAfter([this] { Close(true); });
}

}  // namespace kelo::assign
