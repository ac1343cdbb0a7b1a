// IConfiguratorWizards: the wizards the manual tasks open, as the dialogs
// of the program offer them. The configurators never include a dialog:
// the window layer registers its implementation once the main window
// exists and withdraws it before the dialogs go; tests register their own.
//
// The registration is a plain pointer, set and read on the GUI thread
// only; the registered object is not owned and must stay until it is
// withdrawn.
#pragma once

#include <optional>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/collection_rights_needed.h"

namespace kelo::configurators {

// kCompany, kDeviceSettings and kLinkSettings review a received
// configuration part (RunReview).
enum class ConfiguratorWizard { kUsers, kMaintenance, kMsiInstall, kCompany, kDeviceSettings, kLinkSettings };

class IConfiguratorWizards {
 public:
  virtual ~IConfiguratorWizards() = default;
  // Runs the wizard modally and answers its end code (ID_WIZFINISH of
  // kits/dialog_kit/dialog_ids.h when the operator finished it); none
  // when this program has no such wizard.
  virtual std::optional<int> RunWizard(ConfiguratorWizard wizard) = 0;
  // Shows the dialog with `part` (the working copy's company, devices or
  // links) modally and answers its end code (ID_WIZFINISH or IDOK when
  // accepted); none when this program has no such dialog.
  virtual std::optional<int> RunReview(ConfiguratorWizard wizard, const kelo::corelib::CKeloStorage& part) { return std::nullopt; }
  // Adds the rights the wizard's pages need.
  virtual void AddRightsNeeded(ConfiguratorWizard wizard, kelo::app::CCollectionRightsNeeded& rights) = 0;
};

// Registers `wizards` (null withdraws them) and answers the ones registered
// before.
IConfiguratorWizards* RegisterConfiguratorWizards(IConfiguratorWizards* wizards);
// Null while none are registered.
IConfiguratorWizards* RegisteredConfiguratorWizards();

// Registers wizards for its own lifetime and restores the ones before.
class CScopedConfiguratorWizards {
 public:
  explicit CScopedConfiguratorWizards(IConfiguratorWizards& wizards)
      : previous_(RegisterConfiguratorWizards(&wizards)) {}
  ~CScopedConfiguratorWizards() { RegisterConfiguratorWizards(previous_); }
  CScopedConfiguratorWizards(const CScopedConfiguratorWizards&) = delete;
  CScopedConfiguratorWizards& operator=(const CScopedConfiguratorWizards&) = delete;

 private:
  IConfiguratorWizards* previous_;
};

}  // namespace kelo::configurators
