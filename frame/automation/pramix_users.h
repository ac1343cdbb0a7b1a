// The small objects of the automation server: the user collection with its
// company, a user, and the device of a record. They read a few facts and
// refuse every change (E_FAIL): users and the company are added and
// changed at the screen, where the rights and the audit trail are.
#pragma once

#include <memory>
#include <span>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/automation/pramix_interfaces.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"

namespace kelo::automation {

class IRecordHost;

// The dispatch face of every automation object: a failed call answers its
// own result, never an exception with error information, which no method
// supplies.
template <class Derived, class Interface>
class CPramixDispatch : public kelo::com::DispatchImpl<Derived, Interface> {
 public:
  HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT* arg_err) override {
    return kelo::com::DispatchInvoke(Derived::DispatchMembers(), static_cast<Derived&>(*this), id, riid, lcid, flags,
                                     params, result, nullptr, arg_err);
  }
};

// Answers ISupportErrorInfo for the object's own interface alone.
template <class Own>
class CSupportErrorInfoOf : public ISupportErrorInfo {
 public:
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override { return riid == Own::kIid ? S_OK : S_FALSE; }
};

class CComPramixUsers
    : public ComObject<CPramixDispatch<CComPramixUsers, IPramixUsers>, kelo::com::ConnectionPointContainerImpl,
                       CSupportErrorInfoOf<IPramixUsers>> {
 public:
  static std::span<const kelo::com::DispatchMember<CComPramixUsers>> DispatchMembers();
  // The host may be null: there is then no company.
  explicit CComPramixUsers(std::shared_ptr<IRecordHost> host);

  // A null Name counts as missing.
  HRESULT AddCompany(BSTR* Name, IDispatch** Company) override;
  HRESULT GetCompany(IDispatch** Company) override;
  HRESULT AddUser(BSTR*, BSTR*, IDispatch**) override { return E_FAIL; }
  HRESULT GetUser(BSTR*, BSTR*, IDispatch**) override { return E_FAIL; }
  HRESULT FindUser(VARIANT*, VARIANT*, IDispatch**) override { return E_FAIL; }

 private:
  const std::shared_ptr<IRecordHost> host_;
  kelo::com::ConnectionPoint events_{this, DIID__IPramixUsersEvents};
};

class CComPramixCompany
    : public ComObject<CPramixDispatch<CComPramixCompany, IPramixCompany>,
                       kelo::com::ConnectionPointContainerImpl, CSupportErrorInfoOf<IPramixCompany>> {
 public:
  static std::span<const kelo::com::DispatchMember<CComPramixCompany>> DispatchMembers();
  // Over the users storage: the company is read anew at every call.
  explicit CComPramixCompany(kelo::corelib::CKeloStorage users);

  HRESULT GetName(BSTR* Name) override;
  HRESULT SetProperty(BSTR, VARIANT, VARIANT) override { return E_FAIL; }
  HRESULT GetProperty(BSTR, VARIANT, VARIANT*) override { return E_FAIL; }

 private:
  const kelo::corelib::CKeloStorage users_;
  kelo::com::ConnectionPoint events_{this, DIID__IPramixCompanyEvents};
};

class CComPramixUser
    : public ComObject<CPramixDispatch<CComPramixUser, IPramixUser>, kelo::com::ConnectionPointContainerImpl,
                       CSupportErrorInfoOf<IPramixUser>> {
 public:
  static std::span<const kelo::com::DispatchMember<CComPramixUser>> DispatchMembers();

  // The user's storage; an empty one leaves the names unknown.
  void SetStore(kelo::corelib::CKeloStorage user) { user_ = std::move(user); }

  HRESULT GetFirstName(BSTR* Name) override { return ReadName(4, Name); }
  HRESULT SetFirstName(BSTR) override { return E_FAIL; }
  HRESULT GetLastName(BSTR* Name) override { return ReadName(5, Name); }
  HRESULT SetLastName(BSTR) override { return E_FAIL; }
  HRESULT SetProperty(BSTR, VARIANT, VARIANT) override { return E_FAIL; }
  HRESULT GetProperty(BSTR, VARIANT, VARIANT*) override { return E_FAIL; }

 private:
  HRESULT ReadName(ULONG id, BSTR* name) const;

  kelo::corelib::CKeloStorage user_;
};

class CComPramixDevice
    : public ComObject<CPramixDispatch<CComPramixDevice, IPramixDevice>,
                       kelo::com::ConnectionPointContainerImpl, CSupportErrorInfoOf<IPramixDevice>> {
 public:
  static std::span<const kelo::com::DispatchMember<CComPramixDevice>> DispatchMembers();
  // Over a record storage: its device section is read anew at every call.
  explicit CComPramixDevice(kelo::corelib::CKeloStorage record);

  HRESULT GetName(BSTR* Name) override { return Text(4, Name); }
  HRESULT GetDeviceId(BSTR* DeviceId) override { return Text(10, DeviceId); }
  // Name, maker, type, device id and circuit id, trimmed, the ones not
  // empty joined by "-".
  HRESULT GetIdentification(BSTR* DeviceId) override;
  HRESULT SetProperty(BSTR, VARIANT, VARIANT) override { return E_FAIL; }
  HRESULT GetProperty(BSTR, VARIANT, VARIANT*) override { return E_FAIL; }

 private:
  HRESULT Text(ULONG id, BSTR* text) const;
  kelo::corelib::CKeloStorage Information() const;

  const kelo::corelib::CKeloStorage record_;
};

}  // namespace kelo::automation
