#include "frame/dialog_kit/registered_message.h"

#include <wx/window.h>

#include <map>
#include <mutex>
#include <string>

namespace kelo::dialogs {

wxDEFINE_EVENT(EVT_KELO_MESSAGE, wxThreadEvent);

namespace {
constexpr UINT kFirstMessage = 0x8001;
}  // namespace

UINT RegisteredMessage(LPCSTR name) {
  if (!name || !*name) return 0;
  static std::mutex lock;
  static std::map<std::string, UINT> messages;
  std::lock_guard guard(lock);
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
