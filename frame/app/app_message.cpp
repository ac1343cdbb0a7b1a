#include "frame/app/app_message.h"

#include <functional>
#include <optional>
#include <string>

#include "corelib/notices/notice.h"
#include "frame/app/kelo_app.h"

namespace kelo::app {
namespace {

constexpr ULONG kNoticeLevel = 2;

void Deliver(UINT string_id, const std::optional<std::string>& argument) {
  CKeloApp* app = CKeloApp::GetApp();
  ICommandBus* bus = app ? app->GetCommandBus() : nullptr;
  CComPtr<IDispatch> view = bus ? bus->GetMessageView() : nullptr;
  if (!view) return;
  const CNotice notice(view.Get(), kNoticeLevel);
  if (argument)
    notice.WriteFormat(string_id, argument->c_str(), kNoticeLevel);
  else
    notice.WriteString(string_id, kNoticeLevel);
}

// The text is made and written on the GUI thread: other threads hand the
// message over as a posted call and go on.
void Write(UINT string_id, std::optional<std::string> argument) {
  CKeloApp* app = CKeloApp::GetApp();
  ICommandBus* bus = app ? app->GetCommandBus() : nullptr;
  if (!bus) return;
  if (app->IsGuiThread()) {
    Deliver(string_id, argument);
    return;
  }
  bus->CallOnGuiThread([string_id, argument = std::move(argument)] { Deliver(string_id, argument); });
}

}  // namespace

void WriteAppMessage(UINT string_id) { Write(string_id, std::nullopt); }

void WriteAppMessage(UINT string_id, LPCSTR argument) {
  if (argument != nullptr) Write(string_id, std::string(argument));
}

}  // namespace kelo::app
