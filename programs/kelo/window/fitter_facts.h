// CFitterFacts: what the set-up assistant's passes ask of this program's
// user file, profile and installation, read anew at every question, so
// that a wizard that ran inside a pass is seen by the next one.
//
// GUI thread only; the application must outlive the object.
#pragma once

#include "frame/dialogs/assistant/fitter_passes.h"

namespace kelo::app {
class CKeloApp;
}

namespace kelo::frame {

class CFitterFacts : public kelo::dialogs::assistant::IFitterFacts {
 public:
  explicit CFitterFacts(const kelo::app::CKeloApp& app);

  bool CompanyHasCertificate() override;
  bool HasUser() override;
  bool IsSourceEnabled() override;
  bool IsTargetEnabled() override;
  bool IsInstallationNameKnown() override;
  bool HasInstallerPackage() override;
  // Nothing received is ever run at exit here, so this stays false unless
  // the application was told of a program some other way.
  bool HasProgramToRunAtExit() override;
  bool HasClearingTransfer() override;
  bool IsClearingPushDue() override;
  HRESULT StoreEmptyClearingTransfer() override;

 private:
  const kelo::app::CKeloApp& app_;
};

}  // namespace kelo::frame
