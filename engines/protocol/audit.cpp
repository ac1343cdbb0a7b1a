/*
 * Turns one audited action into the texts of an audit entry. CreateAudit picks a writer by the
 * permission object's name; its BuildEntry takes type, action and user from the session and
 * derives the description from the object's storage before and after the action. The base class
 * decides whether the object was created, changed or deleted and calls the kind's DescribeObject
 * or DescribeChanges. Records and security replace BuildEntry for actions whose values carry an
 * outcome instead. The writers declare no fields, so all data travels through the arguments and
 * the AuditTexts passed in.
 */
#include "engines/protocol/audit.h"

#include <functional>

#include "platform/atl/ccombstr.h"
#include "platform/oleaut/bstr.h"
#include "engines/protocol/audit_compare.h"
#include "engines/protocol/protocol_ids.h"
#include "platform/contracts/user_interfaces.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_links.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_users.h"

namespace kelo::protocol {

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreGroup;
using kelo::store::CKeloStoreLink;
using kelo::store::CKeloStoreProcessData;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreUser;
using kelo::user::IUserSession;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// Takes the length from the BSTR itself, not from a terminator. A null BSTR gives an empty string,
// so a call that succeeds without setting its out parameter yields an empty text.
CString FromBstr(const CComBSTR& text) {
  return text.m_str ? CString(text.m_str, static_cast<int>(SysStringLen(text.m_str))) : CString();
}

// Separates "no object" from "something that is not a storage": an old value of VT_BOOL holds no
// storage either, but BuildEntry must not read it as a creation.
bool IsEmptyValue(const VARIANT& value) { return value.vt == VT_EMPTY || value.vt == VT_NULL; }

}  // namespace

// Only a plain VT_DISPATCH is read. VT_BYREF | VT_DISPATCH, other types and a null pointer give a
// default storage, which BuildEntry sorts out by IsValid.
CKeloStorage StorageOf(const VARIANT& value) {
  if (value.vt != VT_DISPATCH || value.pdispVal == nullptr) return CKeloStorage();
  return CKeloStorage(value.pdispVal);
}

// A value that is not VT_BOOL reads as failed, so callers test the type first where a missing
// outcome should leave no text.
CString OutcomeText(const VARIANT& value) {
  CString text;
  text.LoadString(value.vt == VT_BOOL && value.boolVal != VARIANT_FALSE ? IDS_SUCCEEDED : IDS_FAILED);
  return text;
}

// --- the base ---------------------------------------------------------------

CString CAudit::GetTypeText(IUserSession* session) const {
  if (session == nullptr) return CString();
  CComBSTR name(GetObjectName().GetString());
  CComBSTR type;
  // Asks for the type alone, with id 0 and no action pointer; GetActionText makes the mirrored
  // call with the real id. A failed lookup becomes an empty text and does not stop the entry.
  if (FAILED(session->GetAuditNames(name, 0, &type, nullptr))) return CString();
  return FromBstr(type);
}

CString CAudit::GetActionText(IUserSession* session, ULONG id) const {
  if (session == nullptr) return CString();
  CComBSTR name(GetObjectName().GetString());
  CComBSTR action;
  if (FAILED(session->GetAuditNames(name, id, nullptr, &action))) return CString();
  return FromBstr(action);
}

CString CAudit::GetUserName(IUserSession* session) const {
  if (session == nullptr) return CString();
  CComBSTR user;
  if (FAILED(session->GetUserName(&user))) return CString();
  return FromBstr(user);
}

// The defaults describe nothing. A kind that overrides neither still gets an entry as long as the
// session supplies a type or action text, because AuditTexts::IsEmpty needs type, action and
// description all empty.
CString CAudit::DescribeChanges(ULONG, const CKeloStorage&, const CKeloStorage&) const { return CString(); }
CString CAudit::DescribeObject(ULONG, const CKeloStorage&) const { return CString(); }

void CAudit::TextsFromSession(IUserSession* session, ULONG id, AuditTexts& entry) const {
  entry.type = GetTypeText(session);
  entry.action = GetActionText(session, id);
  entry.user = GetUserName(session);
}

// Chooses the description by which values hold a storage. A new storage with an old value of
// VT_EMPTY or VT_NULL means created, storages on both sides mean changed, and an old storage alone
// means deleted, whatever type the new value has. Any other pair, such as a new storage with a
// VT_BOOL old value, leaves the description as it came in. The result is S_OK in each case; Add
// turns away an entry whose texts are empty.
HRESULT CAudit::BuildEntry(IUserSession* session, ULONG id, const VARIANT& newValue, const VARIANT& oldValue,
                           AuditTexts& entry) {
  TextsFromSession(session, id, entry);
  const CKeloStorage after = StorageOf(newValue);
  const CKeloStorage before = StorageOf(oldValue);
  if (after.IsValid()) {
    if (IsEmptyValue(oldValue))
      entry.description = DescribeObject(id, after);  // created
    else if (before.IsValid())
      entry.description = DescribeChanges(id, after, before);  // changed
  } else if (before.IsValid()) {
    entry.description = DescribeObject(id, before);  // deleted
  }
  return S_OK;
}

// --- the kinds --------------------------------------------------------------

namespace {

// Object text, then the change lists of the kind's comparison.
template <class Compare>
CString ObjectThenChanges(const CString& objectText, const CKeloStorage& after, const CKeloStorage& before) {
  // Each call needs a new comparison object, because Run adds to the lists and does not clear
  // them.
  Compare compare;
  compare.Run(after, before);
  return compare.AppendLists(objectText);
}

template <class Compare>
CString ChangesOnly(const CKeloStorage& after, const CKeloStorage& before) {
  return ObjectThenChanges<Compare>(CString(), after, before);
}

// Every item of the storage, as the added list of a comparison with nothing.
template <class Compare>
CString ListObject(const CKeloStorage& storage) {
  // True selects the listing flags, which drop unnamed items and named ones without a value. Only
  // a comparison whose constructor takes this switch can be used here.
  Compare compare(true);
  compare.Run(storage, CKeloStorage());
  return compare.GetAdded();
}

// Gives for example "Washer 2 - 4711". AuditJoin drops an empty part together with its separator,
// so a device without a name gives just "4711".
CString DeviceIdentity(CKeloStoreDevice& device) {
  CString text;
  CManagedObjectPtr<CKeloStoreDeviceInformation> information = device.GetDeviceInformation(false, false);
  if (!information) return text;
  AuditJoin(text, information->GetDeviceName());
  AuditJoin(text, information->GetDeviceId());
  return text;
}

class CAuditDevice : public CAudit {
 public:
  CString GetObjectName() const override { return kObjectDevices; }
  CString DescribeObject(ULONG, const CKeloStorage& storage) const override {
    // Storage of another class gives an empty text; in DescribeChanges the change lists then stand
    // alone.
    if (!storage.IsClass(kDeviceClass)) return CString();
    CKeloStoreDevice device(storage);
    return DeviceIdentity(device);
  }
  CString DescribeChanges(ULONG id, const CKeloStorage& after, const CKeloStorage& before) const override {
    return ObjectThenChanges<CKeloStorageCompareDevice>(DescribeObject(id, after), after, before);
  }
};

class CAuditApplication : public CAudit {
 public:
  CString GetObjectName() const override { return kObjectProgram; }
};

class CAuditSettings : public CAudit {
 public:
  CString GetObjectName() const override { return kObjectOptions; }
  CString DescribeChanges(ULONG, const CKeloStorage& after, const CKeloStorage& before) const override {
    return ChangesOnly<CKeloStorageCompareSettings>(after, before);
  }
};

class CAuditAudit : public CAudit {
 public:
  CString GetObjectName() const override { return kObjectAuditTrail; }
  CString DescribeChanges(ULONG, const CKeloStorage& after, const CKeloStorage& before) const override {
    return ChangesOnly<CKeloStorageCompareAudit>(after, before);
  }
};

// A created or deleted company is listed with the listing flags, but a change uses kGroupPrefix
// alone, so an item that lost its value still appears, as in "Phone: 123 -> Phone".
class CAuditCompany : public CAudit {
 public:
  CString GetObjectName() const override { return kObjectCompany; }
  CString DescribeObject(ULONG, const CKeloStorage& storage) const override {
    return ListObject<CKeloStorageCompareCompany>(storage);
  }
  CString DescribeChanges(ULONG, const CKeloStorage& after, const CKeloStorage& before) const override {
    return ChangesOnly<CKeloStorageCompareCompany>(after, before);
  }
};

class CAuditRecord : public CAudit {
 public:
  CString GetObjectName() const override { return kObjectRecords; }
  CString DescribeObject(ULONG id, const CKeloStorage& storage) const override {
    CKeloStoreRecord record(storage);
    CManagedObjectPtr<CKeloStoreDevice> device = record.GetDevice();
    if (!device) return CString();
    CString text;
    if (CManagedObjectPtr<CKeloStoreDeviceInformation> information = device->GetDeviceInformation(false, false)) {
      AuditJoin(text, information->GetDeviceName());
      AuditJoin(text, information->GetDeviceId());
      AuditJoin(text, information->GetCycleCounter());
    }
    if (id != kRightRecordValidate) {
      if (CManagedObjectPtr<CKeloStoreProcessData> process = device->GetProcessData())
        AuditJoin(text, process->GetStage());
    }
    return text;
  }
  // A validation has no before and after: the new value is the validated record and a VT_BOOL old
  // value is the outcome. The base would write no description for such a pair. The outcome is set
  // first, so that AuditJoin puts the record's text behind it after " - ".
  HRESULT BuildEntry(IUserSession* session, ULONG id, const VARIANT& newValue, const VARIANT& oldValue,
                     AuditTexts& entry) override {
    if (id != kRightRecordValidate) return CAudit::BuildEntry(session, id, newValue, oldValue, entry);
    TextsFromSession(session, id, entry);
    if (oldValue.vt == VT_BOOL) entry.description = OutcomeText(oldValue);
    const CKeloStorage record = StorageOf(newValue);
    if (record.IsValid()) AuditJoin(entry.description, DescribeObject(id, record));
    return S_OK;
  }
};

class CAuditGroup : public CAudit {
 public:
  CString GetObjectName() const override { return kObjectGroups; }
  CString DescribeObject(ULONG, const CKeloStorage& storage) const override {
    return CKeloStoreGroup(storage).GetGroupName();
  }
  CString DescribeChanges(ULONG id, const CKeloStorage& after, const CKeloStorage& before) const override {
    return ObjectThenChanges<CKeloStorageCompareGroup>(DescribeObject(id, after), after, before);
  }
};

class CAuditUser : public CAudit {
 public:
  CString GetObjectName() const override { return kObjectUsers; }
  CString DescribeObject(ULONG, const CKeloStorage& storage) const override {
    return ListObject<CKeloStorageCompareUser>(storage);
  }
  CString DescribeChanges(ULONG, const CKeloStorage& after, const CKeloStorage& before) const override {
    return ChangesOnly<CKeloStorageCompareUser>(after, before);
  }
};

class CAuditSecurity : public CAudit {
 public:
  CString GetObjectName() const override { return kObjectSecurity; }
  // For every id but the log-off, the new value is read as the user concerned and a VT_BOOL old
  // value as the outcome. If the new value is not a user storage, entry.user is not set; the entry
  // can still be written, because IsEmpty ignores the user.
  HRESULT BuildEntry(IUserSession* session, ULONG id, const VARIANT& newValue, const VARIANT& oldValue,
                     AuditTexts& entry) override {
    if (id == kRightSecurityLogOff) return CAudit::BuildEntry(session, id, newValue, oldValue, entry);
    entry.type = GetTypeText(session);
    entry.action = GetActionText(session, id);
    // Who logged on is the user the log-on was for, not the session's.
    const CKeloStorage user = StorageOf(newValue);
    if (CKeloStoreUser::IsKindOf(user)) entry.user = CKeloStoreUser(user).GetFullName(true);
    if (oldValue.vt == VT_BOOL) entry.description = OutcomeText(oldValue);
    return S_OK;
  }
};

class CAuditLink : public CAudit {
 public:
  CString GetObjectName() const override { return kObjectLink; }
  CString DescribeObject(ULONG, const CKeloStorage& storage) const override {
    CKeloStoreLink link(storage);
    CString text;
    AuditJoin(text, link.GetManufacturer());
    AuditJoin(text, link.GetProduct());
    AuditJoin(text, link.GetLinkType());
    return text;
  }
  CString DescribeChanges(ULONG id, const CKeloStorage& after, const CKeloStorage& before) const override {
    return ObjectThenChanges<CKeloStorageCompareLink>(DescribeObject(id, after), after, before);
  }
};

class CAuditLabel : public CAudit {
 public:
  CString GetObjectName() const override { return kObjectLabels; }
};

// Returns the base pointer type for every T, so that all instances have the same function type and
// fit the table's make field.
template <class T>
CManagedObjectPtr<CAudit> Make() {
  return MakeManaged<T>();
}

// In the order the names are tested; the first exact match wins.
struct AuditKind {
  const char* objectName;
  CManagedObjectPtr<CAudit> (*make)();
};
// A new kind needs a class above and a row here; for a name without a row CreateAudit returns null
// and Add answers E_FAIL.
constexpr AuditKind kAuditKinds[] = {
    {kObjectDevices, Make<CAuditDevice>},   {kObjectProgram, Make<CAuditApplication>},
    {kObjectOptions, Make<CAuditSettings>}, {kObjectAuditTrail, Make<CAuditAudit>},
    {kObjectCompany, Make<CAuditCompany>},  {kObjectRecords, Make<CAuditRecord>},
    {kObjectGroups, Make<CAuditGroup>},     {kObjectUsers, Make<CAuditUser>},
    {kObjectSecurity, Make<CAuditSecurity>}, {kObjectLink, Make<CAuditLink>},
    {kObjectLabels, Make<CAuditLabel>},
};

}  // namespace

CManagedObjectPtr<CAudit> CreateAudit(LPCSTR objectName) {
  if (objectName == nullptr) return nullptr;
  for (const AuditKind& kind : kAuditKinds)
    if (CString(objectName) == kind.objectName) return kind.make();
  return nullptr;
}

}  // namespace kelo::protocol
