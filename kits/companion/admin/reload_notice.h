// Telling the running controller and the assignment program to re-read
// their settings. Each notice travels as the receiver's single-instance
// hand-over in the user's private runtime folder, and counts as delivered
// only when the receiver took it.
#pragma once

#include <filesystem>
#include <string>

#include "kits/companion/service/settings_hand_over.h"
#include "kits/companion/admin/settings_mirror.h"
#include "platform/base/wintypes.h"

namespace kelo::controller_admin {

enum class ReloadNotice {
  kSettings = 6000,    // the controller: addresses, ports, GDT, RoVu, record folder
  kRovuSwitch = 6003,  // the assignment program: the RoVu switch
  kBackup = 6004,      // the controller: the backup settings
  kWebUser = 6005,     // the controller: the web-service account
};

struct HandOver {
  std::string instance;
  DWORD tag = 0;
  std::string command_line;
};

struct NoticeReceivers {
  std::string controller = "KeloServerServiceApp";
  std::string assignment = kelo::controller::kAssignmentProgramInstance;
};

HandOver HandOverOf(ReloadNotice notice, const NoticeReceivers& receivers);

class INoticeSender {
 public:
  virtual ~INoticeSender() = default;
  // True when the receiver was running and took the hand-over.
  virtual bool Send(const HandOver& hand_over) = 0;
};

class InstanceNoticeSender : public INoticeSender {
 public:
  bool Send(const HandOver& hand_over) override;
};

bool NotifyWindow(ReloadNotice notice, const NoticeReceivers& receivers, INoticeSender& sender);

// What the administrator is shown after a settings command.
struct AppliedSettings {
  bool failed = false;
  std::string text;
  std::string caption;
};

// Saves the mirror, then sends the notice; a notice nobody took asks for a
// restart by hand.
AppliedSettings ApplySettings(const std::filesystem::path& data_path, const SettingsMirror& mirror,
                              bool mykelo_active, ReloadNotice notice, const NoticeReceivers& receivers,
                              INoticeSender& sender);

}  // namespace kelo::controller_admin
