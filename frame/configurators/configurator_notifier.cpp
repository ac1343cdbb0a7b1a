#include "frame/configurators/configurator_notifier.h"

#include <wx/window.h>

#include <utility>

#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_texts.h"
#include "frame/configurators/configurator_window_channel.h"

namespace kelo::configurators {
namespace {

constexpr char kLineSeparator[] = "\n";

CString WithoutLeadingSpace(const CString& text) {
  CString copy = text;
  copy.TrimLeft();
  return copy;
}

CString Appended(const CString& current, const CString& addition) {
  if (current.IsEmpty()) return addition;
  if (addition.IsEmpty()) return current;
  return current + kLineSeparator + addition;
}

}  // namespace

void CConfiguratorNotifier::Register(LONG channel, std::shared_ptr<IConfiguratorChannel> window) {
  channels_[channel] = std::move(window);
}

void CConfiguratorNotifier::Register(LONG channel, wxWindow* window) {
  Register(channel, window != nullptr ? std::make_shared<CConfiguratorWindowChannel>(window) : nullptr);
}

void CConfiguratorNotifier::Register(LONG channel, wxWindow* dialog, int control_id) {
  Register(channel, dialog != nullptr ? dialog->FindWindow(control_id) : nullptr);
}

IConfiguratorChannel* CConfiguratorNotifier::Find(LONG channel) const {
  auto found = channels_.find(channel);
  if (found == channels_.end() || !found->second || !found->second->IsAlive()) return nullptr;
  return found->second.get();
}

wxWindow* CConfiguratorNotifier::GetWindow(LONG channel) const {
  IConfiguratorChannel* window = Find(channel);
  return window != nullptr ? window->GetWindow() : nullptr;
}

kelo::app::IProgressWindow* CConfiguratorNotifier::GetProgressWindow(LONG channel) const {
  IConfiguratorChannel* window = Find(channel);
  return window != nullptr ? window->GetProgressWindow() : nullptr;
}

bool CConfiguratorNotifier::HasChannel(LONG channel) const { return Find(channel) != nullptr; }

void CConfiguratorNotifier::Notify(LONG channel, const CString& text, DWORD flags) const {
  if ((flags & kNotifySkipBlank) != 0 && WithoutLeadingSpace(text).IsEmpty()) return;
  IConfiguratorChannel* window = Find(channel);
  if (window == nullptr) return;
  if ((flags & kNotifyAppend) == 0) {
    window->SetText(text);
    return;
  }
  window->SetText(Appended(WithoutLeadingSpace(window->GetText()), text));
  window->ScrollToEnd();
}

void CConfiguratorNotifier::Notify(LONG channel, UINT text_id, DWORD flags) const {
  Notify(channel, LoadConfiguratorText(text_id), flags);
}

void CConfiguratorNotifier::Notify(LONG channel, LPCSTR text, DWORD flags) const {
  if (text != nullptr) Notify(channel, CString(text), flags);
}

}  // namespace kelo::configurators
