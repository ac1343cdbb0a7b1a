// CComUserSession: the session of one log-on, made by the user engine for a
// user, for the company or for nobody. It is filled once, before it is
// handed out, and never changes afterwards, so its methods take no lock. A
// session made by the class factory stays empty: every right reads 0.
#pragma once

#include <memory>
#include <span>

#include "platform/atl/cstring.h"
#include "platform/com/com_object.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "platform/contracts/user_interfaces.h"
#include "engines/user/rights_and_audits_map.h"
#include "store/kelo_store_groups.h"

namespace kelo::user {

class CComUserSession
    : public ComObject<kelo::com::DispatchImpl<CComUserSession, IUserSession>, ISupportErrorInfo> {
 public:
  CComUserSession() = default;
  // `rights` is shared with the engine's record of the sessions it made;
  // `audits` (may be none) answers GetAuditNames.
  CComUserSession(const CString& name, std::shared_ptr<const kelo::user::CRightsAndAuditsMap> rights,
                  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreAudits> audits);

  static std::span<const kelo::com::DispatchMember<CComUserSession>> DispatchMembers();

  HRESULT Get(BSTR Object, ULONG RightId, ULONG* Word) override;
  HRESULT GetAuditNames(BSTR Object, ULONG RightId, BSTR* ObjectText, BSTR* RightText) override;
  HRESULT GetUserName(BSTR* Name) override;

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  const CString name_{};
  const std::shared_ptr<const kelo::user::CRightsAndAuditsMap> rights_{};
  const kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreAudits> audits_{};
};

}  // namespace kelo::user
