// CPropertyPageDeposits: the local folders the local data feed reads from
// and delivers to, in the order it uses them, and which of them take part.
// The user's desktop and the program's base data folder are always listed
// (shown as their folders, stored as their GUIDs) and can be moved and
// unticked but not removed. A folder the user adds must exist and is
// stored as chosen, with its "/".
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "frame/app/registry_array.h"
#include "frame/dialogs/property_page_settings_base.h"

namespace kelo::dialogs {

class CPropertyPageDeposits : public CPropertyPageSettingsBase {
 public:
  static constexpr int kIdLocations = 201;
  static constexpr int kIdUp = 202;
  static constexpr int kIdDown = 203;
  static constexpr int kIdAdd = 204;
  static constexpr int kIdRemove = 205;

  explicit CPropertyPageDeposits(kelo::app::IUserRights& rights);

 protected:
  void BuildBody(CControlDefinitions& list, int width, int height) override;
  bool OnInitDialog() override;
  void OnSessionChanged() override;
  void OnControlCommand(int id, ControlNotification notification) override;
  bool IsPageModified() override;
  bool SavePage() override;
  // In the wizard, Finish stores every page the user has seen.
  bool OnFinishPage() override;

 private:
  void Load();
  // The stored text of what the box shows.
  CString Shown() const;
  bool IsSelectedBuiltIn() const;
  void UpdateButtons();
  void Move(int step);
  void Add();
  void Remove();

  kelo::corelib::CManagedObjectPtr<kelo::app::CRegistryArrayDeposits> loaded_;
};

}  // namespace kelo::dialogs
