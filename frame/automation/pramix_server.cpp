#include "frame/automation/pramix_server.h"

#include <algorithm>

#include "frame/automation/pramix_record.h"
#include "frame/automation/pramix_support.h"
#include "frame/automation/record_host.h"
#include "platform/atl/ccomvariant.h"
#include "platform/sys/threads.h"

namespace kelo::automation {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::MakeManaged;

namespace {

// Locale 9: a filter text converts as English digits.
constexpr LCID kEnglish = 9;

HRESULT ObjectOut(DispatchCall& c) {
  c.result->vt = VT_DISPATCH;
  c.result->pdispVal = nullptr;
  return S_OK;
}

template <class T>
HRESULT GiveDispatch(const CComPtr<T>& object, IDispatch** out) {
  return object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
}

}  // namespace

CComPramixServer::CComPramixServer(kelo::app::CPramixServerHandler* handler) : CComPramixServerBase(handler) {
  AddConnectionPoint(&events_);
}

CComPramixServer::~CComPramixServer() {
  for (CComPramixRecords* collection : collections_) collection->ForgetServer();
}

std::span<const DispatchMember<CComPramixServer>> CComPramixServer::DispatchMembers() {
  using Self = CComPramixServer;
  static const DispatchMember<Self> members[] = {
      {u"SetMode", 1, DISPATCH_METHOD, {VT_I4}, [](Self& self, DispatchCall& c) { return self.SetMode(c[0].lVal); }},
      {u"GetMode", 2, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) {
         c.result->vt = VT_I4;
         return self.GetMode(&c.result->lVal);
       }},
      {u"GetUsers", 0x10, DISPATCH_METHOD, {VT_VARIANT},
       [](Self& self, DispatchCall& c) {
         ObjectOut(c);
         return self.GetUsers(c[0], &c.result->pdispVal);
       }},
      {u"GetRecords", 0x11, DISPATCH_METHOD, {VT_VARIANT},
       [](Self& self, DispatchCall& c) {
         ObjectOut(c);
         return self.GetRecords(c[0], &c.result->pdispVal);
       }},
  };
  return members;
}

std::shared_ptr<IRecordHost> CComPramixServer::Host() const {
  return GetHandler() ? GetHandler()->GetRecordHost() : nullptr;
}

HRESULT CComPramixServer::GetMode(LONG* Mode) {
  if (disconnected_) return RPC_E_DISCONNECTED;
  if (!Mode) return E_INVALIDARG;
  *Mode = 0;
  return S_OK;
}

HRESULT CComPramixServer::GetUsers(VARIANT, IDispatch** Users) {
  if (disconnected_) return RPC_E_DISCONNECTED;
  if (!Users) return E_INVALIDARG;
  return Guarded([&] {
    CComPtr<CComPramixUsers> users = MakeComObject<CComPramixUsers>(Host());
    return FAILED(GiveDispatch(users, Users)) ? E_FAIL : S_OK;
  });
}

HRESULT CComPramixServer::GetRecords(VARIANT, IDispatch** Records) {
  if (disconnected_) return RPC_E_DISCONNECTED;
  if (!Records) return E_INVALIDARG;
  return Guarded([&] {
    CComPtr<CComPramixRecords> records = MakeComObject<CComPramixRecords>(Host(), this);
    if (FAILED(GiveDispatch(records, Records))) return E_FAIL;
    collections_.push_back(records.Get());
    return S_OK;
  });
}

void CComPramixServer::Forget(CComPramixRecords* collection) { std::erase(collections_, collection); }

void CComPramixServer::OnRecordEvent(const CKeloStorage& record, LONG type) {
  // A collection may go while a client hears the event from another.
  const std::vector<CComPramixRecords*> collections = collections_;
  for (CComPramixRecords* collection : collections) {
    if (std::find(collections_.begin(), collections_.end(), collection) == collections_.end()) continue;
    CComPtr<CComPramixRecords> alive(collection);
    collection->OnRecordEvent(record, type);
  }
}

void CComPramixServer::OnAlarm(const VARIANT* state) {
  if (disconnected_ || !state) return;
  VARIANT argument;
  VariantInit(&argument);
  if (HRESULT hr = VariantCopy(&argument, state); FAILED(hr)) {
    argument.vt = VT_ERROR;
    argument.scode = hr;
  }
  DISPPARAMS params{&argument, nullptr, 1, 0};
  CComPtr<CComPramixServer> alive(this);
  events_.FireInvoke(DISPID_PRAMIX_SERVER_ON_ALARM, &params);
  VariantClear(&argument);
}

void CComPramixServer::DisconnectClients() {
  disconnected_ = true;
  events_.DisconnectAll();
  for (CComPramixRecords* collection : collections_) collection->Disconnect();
}

CComPramixRecords::CComPramixRecords(std::shared_ptr<IRecordHost> host, CComPramixServer* server)
    : host_(std::move(host)), server_(server), link_(std::make_shared<CComPramixRecords* const>(this)) {
  AddConnectionPoint(&events_);
}

CComPramixRecords::~CComPramixRecords() {
  DropSearch();
  if (server_) server_->Forget(this);
}

std::span<const DispatchMember<CComPramixRecords>> CComPramixRecords::DispatchMembers() {
  using Self = CComPramixRecords;
  static const DispatchMember<Self> members[] = {
      {u"GetFirst", 1, DISPATCH_METHOD, {VT_VARIANT},
       [](Self& self, DispatchCall& c) {
         ObjectOut(c);
         return self.GetFirst(c[0], &c.result->pdispVal);
       }},
      {u"GetNext", 2, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) {
         ObjectOut(c);
         return self.GetNext(&c.result->pdispVal);
       }},
      {u"Get", 0x10, DISPATCH_METHOD, {VT_VARIANT},
       [](Self& self, DispatchCall& c) {
         ObjectOut(c);
         return self.Get(c[0], &c.result->pdispVal);
       }},
      {u"Request", 0x50, DISPATCH_METHOD, {VT_I4, VT_BYREF | VT_VARIANT},
       [](Self& self, DispatchCall& c) { return self.Request(c[0].lVal, c[1].pvarVal, c.result); }},
  };
  return members;
}

void CComPramixRecords::DropSearch() {
  if (search_) search_->Stop();
  search_ = nullptr;
}

void CComPramixRecords::Disconnect() {
  disconnected_ = true;
  DropSearch();
  events_.DisconnectAll();
}

HRESULT CComPramixRecords::GetFirst(VARIANT Filter, IDispatch** Record) {
  if (disconnected_) return RPC_E_DISCONNECTED;
  DropSearch();
  if (!Record) return E_INVALIDARG;
  *Record = nullptr;
  return Guarded([&] {
    CComVariant filter;
    filter_ = SUCCEEDED(VariantChangeTypeEx(&filter, &Filter, kEnglish, 0, VT_I4)) ? filter.lVal : srrfFilterNone;
    if (!host_) return S_OK;
    search_root_ = ResolvedFolder(host_->GetRecordsFolder());
    search_ = MakeManaged<kelo::app::CThreadFindRecord>(host_->GetRecordsFolder(), CString(".vsf"));
    if (!search_->Start(THREAD_PRIORITY_NORMAL)) {
      search_ = nullptr;
      return S_OK;
    }
    return NextRecord(Record);
  });
}

HRESULT CComPramixRecords::GetNext(IDispatch** Record) {
  if (disconnected_) return RPC_E_DISCONNECTED;
  if (!Record) return E_INVALIDARG;
  *Record = nullptr;
  if (!search_) return S_OK;
  return Guarded([&] {
    search_->Continue();
    return NextRecord(Record);
  });
}

HRESULT CComPramixRecords::NextRecord(IDispatch** Record) {
  for (CString path = search_->TakeResult(); !path.IsEmpty(); path = search_->TakeResult()) {
    if (LiesInside(path, search_root_) && Passes(path)) {
      if (CComPtr<IDispatch> record = OpenRecord(path)) {
        *Record = record.Detach();
        return S_OK;
      }
    }
    search_->Continue();
  }
  DropSearch();
  return S_OK;
}

bool CComPramixRecords::Passes(const CString& path) const {
  if (filter_ == srrfFilterNone) return true;
  CKeloStorage record;
  if (filter_ & srrfFilterRecording) record = host_->FindOpenRecord(path);
  if (!record.IsValid() && (filter_ & srrfFilterNotReleased)) record = host_->ReadRecordFile(path);
  if (!FindSection(record, kDeviceClass).IsValid()) return false;
  if (!(filter_ & srrfFilterNotReleased)) return true;
  // A record without a release section is no record to release.
  const CKeloProperty released = FindProperty(FindSection(FindSection(record, kDeviceClass), kReleaseClass), 7);
  return released.IsValid() && !IsReleased(record);
}

CComPtr<IDispatch> CComPramixRecords::OpenRecord(const CString& path) {
  const CKeloStorage storage = host_->OpenRecordDocument(path);
  if (!storage.IsValid()) return nullptr;
  CComPtr<CComPramixRecord> record = MakeComObject<CComPramixRecord>(host_, storage, link_);
  CComPtr<IDispatch> handed;
  GiveDispatch(record, &handed);
  return handed;
}

HRESULT CComPramixRecords::Get(VARIANT Id, IDispatch** Record) {
  if (disconnected_) return RPC_E_DISCONNECTED;
  if (Id.vt != VT_BSTR || !Record) return E_INVALIDARG;
  *Record = nullptr;
  return Guarded([&] {
    const CString path(Id.bstrVal ? Id.bstrVal : u"");
    if (!host_ || !LiesInside(path, host_->GetRecordsFolder())) return E_ACCESSDENIED;
    if (CComPtr<IDispatch> record = OpenRecord(path)) *Record = record.Detach();
    return S_OK;
  });
}

HRESULT CComPramixRecords::Request(LONG Type, VARIANT* Value, VARIANT*) {
  if (disconnected_) return RPC_E_DISCONNECTED;
  if (!host_) return S_OK;
  Guarded([&] {
    // A named record, or every one; a recording record is never closed.
    const bool named = Value && Value->vt == VT_BSTR && Value->bstrVal;
    const CString only(named ? Value->bstrVal : u"");
    for (const auto& [path, recording] : host_->OpenRecords()) {
      if (Type == srrtsReportCurrentRecords) host_->PostRecordCommand(path, kCommandReportStatus);
      if (Type == srrtsReportCurrentRecordsThumbnails) host_->PostRecordCommand(path, kCommandCreateThumbnail);
      if (Type == srrtsCloseRecord && !recording && (!named || path == only))
        host_->PostRecordCommand(path, kCommandCloseRecord);
    }
    return S_OK;
  });
  return S_OK;
}

void CComPramixRecords::OnRecordEvent(const CKeloStorage& record, LONG type) {
  if (disconnected_) return;
  CComPtr<CComPramixRecord> object = MakeComObject<CComPramixRecord>(host_, record, link_);
  CComPtr<IDispatch> handed;
  if (FAILED(GiveDispatch(object, &handed)) || !handed) return;
  IDispatch* passed = handed.Get();
  VARIANT args[2];
  VariantInit(&args[0]);
  VariantInit(&args[1]);
  // Last argument first: the record by reference, then the event's type.
  args[0].vt = VT_BYREF | VT_DISPATCH;
  args[0].ppdispVal = &passed;
  args[1].vt = VT_I4;
  args[1].lVal = type;
  DISPPARAMS params{args, nullptr, 2, 0};
  CComPtr<CComPramixRecords> alive(this);
  events_.FireInvoke(DISPID_PRAMIX_RECORDS_EVENT, &params);
}

void CComPramixRecords::AskPassword(const CKeloStorage& record, IDispatch* user, BSTR* password) {
  if (disconnected_) return;
  // A record object, not the storage: a client never writes the record
  // past the record object's refusals.
  CComPtr<CComPramixRecord> object = MakeComObject<CComPramixRecord>(host_, record, link_);
  CComPtr<IDispatch> handed;
  if (FAILED(GiveDispatch(object, &handed)) || !handed) return;
  IDispatch* record_face = handed.Get();
  IDispatch* user_face = user;
  VARIANT args[3];
  UINT count = 0;
  // Last argument first: the password, the user when asked for, the record.
  VariantInit(&args[count]);
  args[count].vt = VT_BYREF | VT_BSTR;
  args[count++].pbstrVal = password;
  if (user) {
    VariantInit(&args[count]);
    args[count].vt = VT_BYREF | VT_DISPATCH;
    args[count++].ppdispVal = &user_face;
  }
  VariantInit(&args[count]);
  args[count].vt = VT_BYREF | VT_DISPATCH;
  args[count++].ppdispVal = &record_face;
  DISPPARAMS params{args, nullptr, count, 0};
  CComPtr<CComPramixRecords> alive(this);
  events_.FireInvoke(user ? DISPID_PRAMIX_RECORDS_GET_USER_PASSWORD : DISPID_PRAMIX_RECORDS_GET_COMPANY_PASSWORD,
                     &params);
}

}  // namespace kelo::automation
