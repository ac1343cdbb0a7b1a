/*
 * Numbers message names from one mutex-guarded table and carries a message in an EVT_KELO_MESSAGE
 * thread event. Posting allocates the event and hands it to the target's queue, which owns it from
 * then on; sending keeps it on the stack and runs the handlers before returning.
 */
#include "kits/dialog_kit/registered_message.h"

#include <wx/window.h>

#include <map>
#include <string>

#include "platform/base/mutex.h"

namespace kelo::dialogs {

wxDEFINE_EVENT(EVT_KELO_MESSAGE, wxThreadEvent);

namespace {
constexpr UINT kFirstMessage = 0x8001;
}  // namespace

UINT RegisteredMessage(LPCSTR name) {
  if (!name || !*name) return 0;
  static kelo::Mutex lock;
  static std::map<std::string, UINT> messages KELO_GUARDED_BY(lock);
  kelo::MutexLock guard(lock);
  // The candidate number counts the entries before the insertion, so the third name gets 0x8003;
  // for a known name emplace inserts nothing and the stored number stands.
  auto [entry, added] = messages.emplace(name, kFirstMessage + static_cast<UINT>(messages.size()));
  return entry->second;
}

namespace {

wxThreadEvent* NewMessage(UINT message, long parameter) {
  auto* event = new wxThreadEvent(EVT_KELO_MESSAGE, static_cast<int>(message));
  event->SetExtraLong(parameter);
  return event;
}

}  // namespace

void PostKeloMessage(wxEvtHandler* target, UINT message, long parameter) {
  if (!target || message == 0) return;
  target->QueueEvent(NewMessage(message, parameter));
}

bool SendKeloMessage(wxEvtHandler* target, UINT message, long parameter) {
  if (!target || message == 0) return false;
  wxThreadEvent event(EVT_KELO_MESSAGE, static_cast<int>(message));
  event.SetExtraLong(parameter);
  return target->ProcessEvent(event);
}

void SendKeloMessageToDescendants(wxWindow* window, UINT message, long parameter) {
  if (!window) return;
  for (wxWindow* child : window->GetChildren()) {
    SendKeloMessage(child->GetEventHandler(), message, parameter);
    SendKeloMessageToDescendants(child, message, parameter);
  }
}

}  // namespace kelo::dialogs
