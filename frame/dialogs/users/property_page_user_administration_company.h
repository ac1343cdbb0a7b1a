// The company page of the user administration: the company record of the
// user file (right 5 of the company object edits and audits it) and the
// company certificate, from which the users' certificates are issued.
//
// Commands: certificate creation and renewal (both need right 5 of the
// company object; the renewal is offered by the security engine or by the
// maintenance flag), showing the certificate, saving, the edit request.
// Creating the certificate asks for the company password that seals its
// key (the security engine's password form) and logs the user off once
// the company holds a certificate. The first loss of activation after
// the sheet opened saves nothing. GUI thread only.
#pragma once

#include <functional>

#include "frame/dialogs/users/property_page_user_administration_base.h"

namespace kelo::dialogs {

class CPropertyPageUserAdministrationCompany : public CPropertyPageUserAdministrationBase {
 public:
  explicit CPropertyPageUserAdministrationCompany(const UserAdministrationServices& services);

  bool SaveChanges(bool ask) override;
  bool OnKillActive() override;
  bool IsCommandEnabled(int command) override;
  bool RunCommand(int command) override;

  ULONG GetCertificateOperations() const { return certificate_operations_; }
  // The sheet re-decides its pages after a certificate changed.
  void SetOnCertificateChanged(std::function<void()> changed) { on_certificate_changed_ = std::move(changed); }

 protected:
  void OnInitPage() override;

 private:
  void ReadCertificateOperations();
  void CreateCertificate();
  void RenewCertificate();

  ULONG certificate_operations_ = 0;
  bool skip_kill_active_ = true;
  std::function<void()> on_certificate_changed_;
};

}  // namespace kelo::dialogs
