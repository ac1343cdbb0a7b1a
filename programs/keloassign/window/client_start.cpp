#include "programs/keloassign/window/client_start.h"

#include "kits/companion/wire/client_check.h"
#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::assign {
namespace {

using kelo::ui::TrUtf8;

void ShowAll(const std::vector<StartMessage>& messages) {
  for (const StartMessage& message : messages)
    kelo::ui::ShowMessageBox(nullptr, TrUtf8(message.text), TrUtf8(message.title), kelo::ui::MB_ICONERROR);
}

PatientLanguage LanguageOf(const LanguageSetup& language) {
  return language.code == "DE" ? PatientLanguage::kGerman : PatientLanguage::kOther;
}

}  // namespace

ClientStarted StartClient(const StartOptions& options) {
  ClientStarted started;
  const BasePathRead base = ReadBasePathFromRegistry();
  if (!base.base_path) {
    ShowAll(base.messages);
    return started;
  }
  started.language = SetUpLanguage(std::filesystem::path(*base.base_path) / "lang", options.system_language);
  if (!started.language.ok) ShowAll({{kLanguageFailedText, kLanguageFailedTitle}});
  ClientStart start;
  start.base_path = *base.base_path;
  start.language_code = started.language.code;
  start.installation = ReadInstallationFromRegistry().values;
  start.client_key = kelo::controller::ReadClientKey(kelo::controller::ClientKeyPath());
  start.connect_at_start = options.connect_at_start;
  if (std::optional<std::filesystem::path> patient = ChoosePatientFile(options.arguments)) {
    start.patient = LoadPatientFile(*patient, LanguageOf(started.language));
    ShowAll(start.patient.messages);
  }
  started.frame = kelo::ui::MakeTopLevelWindow<CClientFrame>(std::move(start));
  started.frame->Show();
  return started;
}

}  // namespace kelo::assign
