#include "frame/dialogs/clipboard_listener.h"

#include "kits/dialog_kit/registered_message.h"
#include "platform/ui/clipboard_watch.h"

namespace kelo::dialogs {

CClipboardListener::CClipboardListener(wxWindow* target)
    : target_(target), watch_(std::make_unique<kelo::ui::CClipboardWatch>([this] { Notify(); })) {
  Notify();
}

CClipboardListener::~CClipboardListener() = default;

UINT CClipboardListener::GetChangedMessage() { return RegisteredMessage(kMsgClipboardChanged); }

bool CClipboardListener::IsListening() const { return watch_->IsWatching(); }

void CClipboardListener::Notify() {
  if (wxWindow* target = target_.get()) PostKeloMessage(target->GetEventHandler(), GetChangedMessage());
}

}  // namespace kelo::dialogs
