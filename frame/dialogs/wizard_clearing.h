// CWizardClearing: the release of a record, a routine test or a service
// note at the screen, a one-page wizard (Finish and Cancel, no Back). The
// caller hands it the document's storage; after Finish it gets the user
// chosen to release, whom it logs in (the security engine asks that user's
// password then) before the engine releases and signs the document.
// Cancel hands back nobody and leaves the document as it was.
//
// GUI thread only.
#pragma once

#include "kits/dialog_kit/property_sheet_dynamic.h"
#include "frame/dialogs/audit_services.h"

namespace kelo::dialogs {

class IRecordListDocument;

class CWizardClearing : public CPropertySheetDynamic {
 public:
  static constexpr int kPageKey = 100;
  static constexpr int kValueDocument = 1;
  static constexpr int kValueUser = 2;

  // The page works with `services`, which must outlive the wizard.
  explicit CWizardClearing(const AuditServices& services);

  // The document whose window comes to the front with the wizard (not
  // owned; none is allowed).
  void SetDocument(IRecordListDocument* document) { document_ = document; }

 protected:
  CString GetStateSection() const override { return "Windows\\WizardClearing"; }
  void CreatePages() override;
  bool IsFinishPage(const CPropertyPageDynamic* page) override;
  int GetNextPage(const CPropertyPageDynamic* page) override;
  int GetPrevPage(const CPropertyPageDynamic* page) override;

 private:
  const AuditServices services_;
  IRecordListDocument* document_ = nullptr;
};

// Runs the wizard over the document with `services`; the chosen user after
// Finish, else an empty storage. When nobody who may release records is
// logged in, the log-in is offered first.
kelo::corelib::CKeloStorage RunClearingWizard(const AuditServices& services, const kelo::corelib::CKeloStorage& document,
                                              IRecordListDocument* owner);

}  // namespace kelo::dialogs
