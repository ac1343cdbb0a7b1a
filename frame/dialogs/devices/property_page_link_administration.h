// CPropertyPageLinkAdministration: the settings sheet's page of add-ons
// (kind 2) or links (kind 3) whose one button starts the link wizard,
// enabled only while the wizard can run (see IsWizardAvailable).
#pragma once

#include "corelib/system/managed_object.h"
#include "frame/dialogs/property_page_complex.h"

class CKeloStoreLinks;

namespace kelo::dialogs {

class CPropertyPageLinkAdministration : public CPropertyPageComplex {
 public:
  static constexpr int kIdStart = 200;

  CPropertyPageLinkAdministration(CKeloStoreLinks* links, int kind);
  ~CPropertyPageLinkAdministration() override;

 protected:
  void BuildContent(CControlDefinitions& list, int width, int height) override;
  void OnSessionChanged() override;
  void OnControlCommand(int id, ControlNotification notification) override;

 private:
  CManagedObjectPtr<CKeloStoreLinks> links_;
  int kind_;
};

}  // namespace kelo::dialogs
