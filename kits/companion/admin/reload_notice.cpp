/*
 * Saves changed settings and signals the program that has to re-read them. A notice is mapped to a
 * receiving instance and a signal code, and the sender hands both over through that program's
 * single-instance channel.
 */
#include "kits/companion/admin/reload_notice.h"

#include "kits/companion/service/controller_startup.h"
#include "kits/companion/service/settings_hand_over.h"
#include "platform/corelib/system/instance_checker.h"

namespace kelo::controller_admin {

using kelo::corelib::CInstanceChecker;

namespace {

// The characters the receivers have always reacted to.
int SignalCode(ReloadNotice notice) {
  // The codes are independent of the enum values: kBackup is 6004 but travels as 9. Without a
  // default label the compiler can warn when a new notice has no code.
  switch (notice) {
    case ReloadNotice::kSettings: return 7;
    case ReloadNotice::kRovuSwitch: return 19;
    case ReloadNotice::kBackup: return 9;
    case ReloadNotice::kWebUser: return 23;
  }
  return 0;
}

}  // namespace

HandOver HandOverOf(ReloadNotice notice, const NoticeReceivers& receivers) {
  const std::string instance = notice == ReloadNotice::kRovuSwitch ? receivers.assignment : receivers.controller;
  return {instance, kelo::controller::kSettingsHandOverTag,
          kelo::controller::SettingsSignalHandOver(SignalCode(notice))};
}

bool InstanceNoticeSender::Send(const HandOver& hand_over) {
  CInstanceChecker receiver(hand_over.instance.c_str());
  // The hand-over is tried only when the instance runs; a refusal counts as undelivered just like
  // an absent receiver.
  return receiver.IsInstanceRunning() && receiver.ActivateRunningInstance(hand_over.command_line.c_str(), hand_over.tag);
}

bool NotifyWindow(ReloadNotice notice, const NoticeReceivers& receivers, INoticeSender& sender) {
  return sender.Send(HandOverOf(notice, receivers));
}

AppliedSettings ApplySettings(const std::filesystem::path& data_path, const SettingsMirror& mirror,
                              bool mykelo_active, ReloadNotice notice, const NoticeReceivers& receivers,
                              INoticeSender& sender) {
  // Saving comes first, so the receiver finds the new values when signalled; after a failed save
  // nothing is sent.
  if (!SaveMirror(data_path, mirror, mykelo_active).ok())
    return {true, "Error when writing the configuration file", "File error"};
  if (NotifyWindow(notice, receivers, sender)) return {false, "Settings changed.\nKelo Controller restartet!", "Change Settings"};
  return {true, "Error when resetting the controller network settings!\nPlease restart the Kelo Controller manually!",
          "Error"};
}

}  // namespace kelo::controller_admin
