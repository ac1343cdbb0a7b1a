// CPropertyPageLinkInformation: one link's settings in the property view,
// verified by the database engine before they are saved. In the settings
// sheet it edits an existing link through an audited working set (in a
// list of the page's own, a working copy, through one that audits nothing)
// and can delete it; as the link wizard's last page it takes the catalogue entry
// chosen before and adds it as a new link.
//
// GUI thread only.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "frame/app/wrappers/engine_result.h"
#include "frame/dialogs/property_page_prop_view.h"
#include "frame/dialogs/audit_services.h"

namespace kelo::store {
class CKeloStoreLink;
class CKeloStoreLinks;
}

namespace kelo::dialogs {

class CPropertyPageLinkInformation : public CPropertyPagePropView {
 public:
  static constexpr int kLocalEntry = 1;
  static constexpr int kIdDelete = 201;

  // In the sheet: the link and its page kind (from the link's kind). In
  // the wizard: no link, the wizard's kind. `links` may be null: the link
  // lies in the record database.
  // Links are verified, added, deleted and audited with `services`, which
  // must outlive the page.
  CPropertyPageLinkInformation(kelo::store::CKeloStoreLink* link, kelo::store::CKeloStoreLinks* links, int kind, const AuditServices& services);
  ~CPropertyPageLinkInformation() override;

  const kelo::corelib::CKeloStorage& GetLinkStorage() const;
  bool DeleteLink();

 protected:
  bool PrepareView() override;
  kelo::corelib::CManagedObjectPtr<IPageWorkingSet> MakeWorkingSet(const kelo::corelib::CKeloStorage& storage, bool option) override;
  bool SavePage() override;
  bool CanCommit() override;
  CString GetResultMessage(int code) override;
  void FillButtons() override;
  void UpdateButtons() override;
  void OnControlCommand(int id, ControlNotification notification) override;

 private:
  const AuditServices services_;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreLink> link_;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreLinks> links_;
  int kind_;
  kelo::app::CEngineResult verification_;
};

}  // namespace kelo::dialogs
