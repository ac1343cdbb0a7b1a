// The security engine's jobs, started by IEngine::Maintenance and
// IEngine::CheckUp through IKeloCareTaker::Run.
//
// The check-up reports what needs attention, one notice of level 2 per
// finding, with the class of the store concerned (and the path of the
// storage, where there is one) so that the host can show it: the company
// certificate (not valid, or fewer than 14 days left), users whose
// certificate is not valid or whose password expires within 7 days or has
// expired, no users, no devices, a blocked link. The maintenance upgrades
// the user file, moves its legacy stores into the backups and completes
// missing certificate texts. Both get the user file (and the device and
// link lists) from the host through _IEngineEvents::OnRequest: the engine
// owns none of them.
#pragma once

#include "engines/framework/engine_care_taker.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_users.h"

namespace kelo::security {

class CComEngineSecurity;

class CSecurityCareTaker : public kelo::engines::CEngineCareTaker<CComEngineSecurity> {
 protected:
  // The host's storage of the class; invalid when it has none.
  kelo::corelib::CKeloStorage RequestStorage(LPCSTR class_id) const;
  // A notice of level 2 with the text (none: no text) and the fields; an
  // empty text with no fields sends nothing.
  void SendNotice(const CString& text, LPCSTR field1, LPCSTR field2, const CString& field3) const;
};

class CSecurityCareTakerCheckUp : public CSecurityCareTaker {
 public:
  // True when nothing needs attention.
  bool Run() override;

 private:
  bool CheckCompany(kelo::store::CKeloStoreCompany* company) const;
  bool CheckUsers(kelo::store::CKeloStoreFileUsers* file) const;
  bool CheckDevices() const;
  bool CheckLinks() const;
};

class CSecurityCareTakerMaintenance : public CSecurityCareTaker {
 public:
  // True without a user file; false when its upgrade or its commit fails.
  bool Run() override;
};

// IKeloCareTaker::Run of the engine; the caller holds the engine lock.
HRESULT RunSecurityCareTaker(CComEngineSecurity& engine, const CComPtr<IUnknown>& engine_notice, const VARIANT& type,
                             const VARIANT& argument, const VARIANT& extra, const VARIANT& notice, VARIANT* result);

}  // namespace kelo::security
