#include "frame/app/app_message.h"

#include <functional>
#include <optional>
#include <string>

#include "platform/corelib/notices/notice.h"
#include "platform/text/code_page.h"

namespace kelo::app {

using kelo::corelib::CNotice;
namespace {

constexpr ULONG kNoticeLevel = 2;

// The bus is asked again on the GUI thread: the main window may have gone
// while the call waited. The argument comes as UTF-16, since the thread
// that wrote it may have an ANSI page of its own.
void Deliver(const CWindowSide& window, UINT string_id, const std::optional<std::u16string>& argument) {
  ICommandBus* bus = window.GetCommandBus();
  CComPtr<IDispatch> view = bus ? bus->GetMessageView() : nullptr;
  if (!view) return;
  const CNotice notice(view.Get(), kNoticeLevel);
  if (argument)
    notice.WriteFormat(string_id, kelo::text::FromUtf16(*argument).c_str(), kNoticeLevel);
  else
    notice.WriteString(string_id, kNoticeLevel);
}

// The text is made and written on the GUI thread: other threads hand the
// message over as a posted call and go on.
void Write(const CWindowSide& window, UINT string_id, std::optional<std::u16string> argument) {
  ICommandBus* bus = window.GetCommandBus();
  if (!bus) return;
  if (window.IsGuiThread()) {
    Deliver(window, string_id, argument);
    return;
  }
  bus->CallOnGuiThread(
      [&window, string_id, argument = std::move(argument)] { Deliver(window, string_id, argument); });
}

}  // namespace

void WriteAppMessage(const CWindowSide& window, UINT string_id) { Write(window, string_id, std::nullopt); }

void WriteAppMessage(const CWindowSide& window, UINT string_id, LPCSTR argument) {
  if (argument != nullptr) Write(window, string_id, kelo::text::ToUtf16(argument));
}

}  // namespace kelo::app
