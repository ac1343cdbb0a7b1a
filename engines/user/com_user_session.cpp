/*
 * Answers the right checks of a session from the data its constructor was given. Get reads a
 * combined word from the shared rights map, while GetAuditNames takes display texts from the audit
 * storage. The methods check their output pointers first and do the remaining work inside Guard.
 * Late-bound calls reach the same methods through the table of DispatchMembers.
 */
#include "engines/user/com_user_session.h"

#include "platform/com/guard.h"
#include "platform/oleaut/bstr.h"

namespace kelo::user {

using kelo::store::CKeloStoreAudits;
using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::com::Guard;

namespace {

// The length comes from the BSTR itself and not from a search for a terminator, so text after an
// embedded NUL is passed on too.
CString TextOf(BSTR text) { return CString(text, static_cast<int>(SysStringLen(text))); }

}  // namespace

CComUserSession::CComUserSession(const CString& name,
                                 std::shared_ptr<const kelo::user::CRightsAndAuditsMap> rights,
                                 CManagedObjectPtr<CKeloStoreAudits> audits)
    : name_(name), rights_(std::move(rights)), audits_(std::move(audits)) {}

// The word is handed out whole, audit half included: right 3 with audit 1 reads 0x00010003.
HRESULT CComUserSession::Get(BSTR Object, ULONG RightId, ULONG* Word) {
  if (Word == nullptr) return E_INVALIDARG;
  return Guard([&] {
    // No object names no right: a null name grants nothing.
    *Word = Object != nullptr && rights_ ? rights_->Get(TextOf(Object), RightId) : 0;
    return S_OK;
  });
}

HRESULT CComUserSession::GetAuditNames(BSTR Object, ULONG RightId, BSTR* ObjectText, BSTR* RightText) {
  if (Object == nullptr || (ObjectText == nullptr && RightText == nullptr)) return E_INVALIDARG;
  return Guard([&] {
    // A session made without audits ends here.
    if (!audits_ || !audits_->HasNode()) return E_FAIL;
    const CKeloStorage object = audits_->GetStorage().GetStorage(TextOf(Object), sofNone);
    if (!object.IsValid()) return E_FAIL;
    // The object's text is the name of its property 3, not that property's value; a right's text
    // is likewise the name of the property with the right's id.
    if (ObjectText != nullptr) *ObjectText = object.GetProperty(3, sofNoCreate).GetName().AllocSysString();
    if (RightText != nullptr) {
      const CKeloProperty right = RightId != 0 ? object.GetProperty(RightId, sofNoCreate) : CKeloProperty();
      *RightText = right.GetName().AllocSysString();
    }
    return S_OK;
  });
}

HRESULT CComUserSession::GetUserName(BSTR* Name) {
  if (Name == nullptr) return E_INVALIDARG;
  return Guard([&] {
    *Name = name_.AllocSysString();
    return S_OK;
  });
}

HRESULT CComUserSession::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<IUserSession>(riid);
}

std::span<const DispatchMember<CComUserSession>> CComUserSession::DispatchMembers() {
  using S = CComUserSession;
  // Each lambda reads the union member that fits the type listed at the same position, so the two
  // must change together.
  static const DispatchMember<S> members[] = {
      {u"Get", DISPID_USER_SESSION_GET, DISPATCH_METHOD, {VT_BSTR, VT_UI4, VT_BYREF | VT_UI4},
       [](S& s, DispatchCall& c) { return s.Get(c[0].bstrVal, c[1].ulVal, c[2].pulVal); }},
      {u"GetAuditNames", DISPID_USER_SESSION_GET_AUDIT_NAMES, DISPATCH_METHOD,
       {VT_BSTR, VT_UI4, VT_BYREF | VT_BSTR, VT_BYREF | VT_BSTR},
       [](S& s, DispatchCall& c) { return s.GetAuditNames(c[0].bstrVal, c[1].ulVal, c[2].pbstrVal, c[3].pbstrVal); }},
      {u"GetUserName", DISPID_USER_SESSION_GET_USER_NAME, DISPATCH_METHOD, {VT_BYREF | VT_BSTR},
       [](S& s, DispatchCall& c) { return s.GetUserName(c[0].pbstrVal); }},
  };
  return members;
}

}  // namespace kelo::user
