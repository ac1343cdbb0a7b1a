#include "frame/automation/pramix_users.h"

#include "frame/automation/pramix_support.h"
#include "frame/automation/record_host.h"

namespace kelo::automation {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

// The retval of a member that hands out an object or a text.
HRESULT ObjectResult(DispatchCall& c) {
  c.result->vt = VT_DISPATCH;
  c.result->pdispVal = nullptr;
  return S_OK;
}

HRESULT TextResult(DispatchCall& c) {
  c.result->vt = VT_BSTR;
  c.result->bstrVal = nullptr;
  return S_OK;
}

// A name passed by reference, by value, or not at all.
BSTR* NameOf(VARIANT& argument) {
  if (argument.vt == (VT_BYREF | VT_BSTR)) return argument.pbstrVal;
  if (argument.vt == (VT_BYREF | VT_VARIANT) && argument.pvarVal && argument.pvarVal->vt == VT_BSTR)
    return &argument.pvarVal->bstrVal;
  if (argument.vt == VT_BSTR) return &argument.bstrVal;
  return nullptr;
}

}  // namespace

CComPramixUsers::CComPramixUsers(std::shared_ptr<IRecordHost> host) : host_(std::move(host)) { AddConnectionPoint(&events_); }

std::span<const DispatchMember<CComPramixUsers>> CComPramixUsers::DispatchMembers() {
  using Self = CComPramixUsers;
  static const DispatchMember<Self> members[] = {
      {u"AddCompany", 0x10, DISPATCH_METHOD, {VT_VARIANT},
       [](Self& self, DispatchCall& c) {
         ObjectResult(c);
         return self.AddCompany(NameOf(c[0]), &c.result->pdispVal);
       }},
      {u"GetCompany", 0x11, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) {
         ObjectResult(c);
         return self.GetCompany(&c.result->pdispVal);
       }},
      {u"AddUser", 0x20, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT},
       [](Self& self, DispatchCall& c) { return self.AddUser(nullptr, nullptr, nullptr); }},
      {u"GetUser", 0x21, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT},
       [](Self& self, DispatchCall& c) { return self.GetUser(nullptr, nullptr, nullptr); }},
      {u"FindUser", 0x30, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT},
       [](Self& self, DispatchCall& c) { return self.FindUser(nullptr, nullptr, nullptr); }},
  };
  return members;
}

HRESULT CComPramixUsers::AddCompany(BSTR* Name, IDispatch** Company) {
  if (!Name || !Company) return E_INVALIDARG;
  return E_FAIL;
}

HRESULT CComPramixUsers::GetCompany(IDispatch** Company) {
  if (!Company) return E_INVALIDARG;
  *Company = nullptr;
  return Guarded([&] {
    const CKeloStorage users = host_ ? host_->GetUsers() : CKeloStorage();
    if (!FindSection(users, kCompanyClass).IsValid()) return S_OK;
    CComPtr<CComPramixCompany> company = MakeComObject<CComPramixCompany>(users);
    company->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(Company));
    return S_OK;
  });
}

CComPramixCompany::CComPramixCompany(CKeloStorage users) : users_(std::move(users)) { AddConnectionPoint(&events_); }

std::span<const DispatchMember<CComPramixCompany>> CComPramixCompany::DispatchMembers() {
  using Self = CComPramixCompany;
  static const DispatchMember<Self> members[] = {
      {u"GetName", 0x10, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) {
         TextResult(c);
         return self.GetName(&c.result->bstrVal);
       }},
      {u"SetProperty", 0x20, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT, VT_VARIANT},
       [](Self&, DispatchCall&) { return E_FAIL; }},
      {u"GetProperty", 0x21, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT}, [](Self&, DispatchCall&) { return E_FAIL; }},
  };
  return members;
}

HRESULT CComPramixCompany::GetName(BSTR* Name) {
  if (!Name) return E_INVALIDARG;
  return Guarded([&] {
    const CKeloProperty name = FindProperty(FindSection(users_, kCompanyClass), 4);
    if (!name.IsValid()) return E_FAIL;
    return GiveText(DisplayText(name), Name);
  });
}

std::span<const DispatchMember<CComPramixUser>> CComPramixUser::DispatchMembers() {
  using Self = CComPramixUser;
  static const DispatchMember<Self> members[] = {
      {u"GetFirstName", 1, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) {
         TextResult(c);
         return self.GetFirstName(&c.result->bstrVal);
       }},
      {u"SetFirstName", 2, DISPATCH_METHOD, {VT_VARIANT}, [](Self&, DispatchCall&) { return E_FAIL; }},
      {u"GetLastName", 0x10, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) {
         TextResult(c);
         return self.GetLastName(&c.result->bstrVal);
       }},
      {u"SetLastName", 0x11, DISPATCH_METHOD, {VT_VARIANT}, [](Self&, DispatchCall&) { return E_FAIL; }},
      {u"SetProperty", 0x20, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT, VT_VARIANT},
       [](Self&, DispatchCall&) { return E_FAIL; }},
      {u"GetProperty", 0x21, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT}, [](Self&, DispatchCall&) { return E_FAIL; }},
  };
  return members;
}

HRESULT CComPramixUser::ReadName(ULONG id, BSTR* name) const {
  if (!name) return E_INVALIDARG;
  if (!user_.IsValid()) return E_FAIL;
  return Guarded([&] { return GiveText(DisplayText(FindProperty(user_, id)), name); });
}

CComPramixDevice::CComPramixDevice(CKeloStorage record) : record_(std::move(record)) {}

std::span<const DispatchMember<CComPramixDevice>> CComPramixDevice::DispatchMembers() {
  using Self = CComPramixDevice;
  static const DispatchMember<Self> members[] = {
      {u"GetName", 0x10, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) {
         TextResult(c);
         return self.GetName(&c.result->bstrVal);
       }},
      {u"GetDeviceId", 0x11, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) {
         TextResult(c);
         return self.GetDeviceId(&c.result->bstrVal);
       }},
      {u"GetIdentification", 0x12, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) {
         TextResult(c);
         return self.GetIdentification(&c.result->bstrVal);
       }},
      {u"SetProperty", 0x20, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT, VT_VARIANT},
       [](Self&, DispatchCall&) { return E_FAIL; }},
      {u"GetProperty", 0x21, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT}, [](Self&, DispatchCall&) { return E_FAIL; }},
  };
  return members;
}

CKeloStorage CComPramixDevice::Information() const {
  return FindSection(FindSection(record_, kDeviceClass), kDeviceInformationClass);
}

HRESULT CComPramixDevice::Text(ULONG id, BSTR* text) const {
  if (!text || !record_.IsValid()) return E_FAIL;
  return Guarded([&] {
    const CKeloProperty property = FindProperty(Information(), id);
    return property.IsValid() ? GiveText(DisplayText(property), text) : S_OK;
  });
}

HRESULT CComPramixDevice::GetIdentification(BSTR* DeviceId) {
  if (!DeviceId || !record_.IsValid()) return E_FAIL;
  return Guarded([&] {
    const CKeloStorage information = Information();
    if (!information.IsValid()) return S_OK;
    CString joined;
    for (ULONG id : {4u, 5u, 6u, 10u, 14u}) {
      CString piece = DisplayText(FindProperty(information, id));
      piece.Trim();
      if (piece.IsEmpty()) continue;
      if (!joined.IsEmpty()) joined += "-";
      joined += piece;
    }
    return GiveText(joined, DeviceId);
  });
}

}  // namespace kelo::automation
