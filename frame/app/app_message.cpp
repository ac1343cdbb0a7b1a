#include "frame/app/app_message.h"

#include "corelib/notices/notice.h"
#include "frame/app/kelo_app.h"

namespace kelo::app {
namespace {

constexpr ULONG kNoticeLevel = 2;

CComPtr<IDispatch> MessageView() {
  CKeloApp* app = CKeloApp::GetApp();
  ICommandBus* bus = app ? app->GetCommandBus() : nullptr;
  return bus ? bus->GetMessageView() : nullptr;
}

}  // namespace

void WriteAppMessage(UINT string_id) {
  if (CComPtr<IDispatch> view = MessageView()) CNotice(view.Get(), kNoticeLevel).WriteString(string_id, kNoticeLevel);
}

void WriteAppMessage(UINT string_id, LPCSTR argument) {
  if (CComPtr<IDispatch> view = MessageView())
    CNotice(view.Get(), kNoticeLevel).WriteFormat(string_id, argument, kNoticeLevel);
}

}  // namespace kelo::app
