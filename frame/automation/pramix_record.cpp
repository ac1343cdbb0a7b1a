#include "frame/automation/pramix_record.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "frame/automation/pramix_server.h"
#include "frame/automation/pramix_support.h"
#include "frame/automation/record_host.h"
#include "frame/automation/release_handler.h"
#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/safearray.h"

namespace kelo::automation {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::records::srrePdfClearingFailed;
using kelo::records::srrePdfPreviewAvailable;
using kelo::records::srrePdfPreviewFailed;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr ULONG kRecordingState = 5;
constexpr ULONG kFirstUserField = 103;
constexpr ULONG kUserFieldsTitle = 3;
constexpr ULONG kShownOnDeviceRecordPrint = 28;
constexpr ULONG kTitleShown = 29;
constexpr ULONG kEditControl = 2;
constexpr ULONG kTextType = 0x10000;
constexpr ULONG kChangeInsert = 2;

HRESULT TextOut(DispatchCall& c, HRESULT (CComPramixRecord::*get)(BSTR*), CComPramixRecord& self) {
  c.result->vt = VT_BSTR;
  c.result->bstrVal = nullptr;
  return (self.*get)(&c.result->bstrVal);
}

BSTR TextIn(const VARIANT& argument) { return argument.vt == VT_BSTR ? argument.bstrVal : nullptr; }

}  // namespace

CComPramixRecord::CComPramixRecord(std::shared_ptr<IRecordHost> host, CKeloStorage record,
                                   std::weak_ptr<CComPramixRecords* const> collection)
    : host_(std::move(host)), record_(std::move(record)), collection_(std::move(collection)) {}

std::span<const DispatchMember<CComPramixRecord>> CComPramixRecord::DispatchMembers() {
  using Self = CComPramixRecord;
  static const DispatchMember<Self> members[] = {
      {u"GetBeginDate", 1, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) {
         c.result->vt = VT_DATE;
         c.result->date = 0;
         return self.GetBeginDate(&c.result->date);
       }},
      {u"GetEndDate", 2, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) {
         c.result->vt = VT_DATE;
         c.result->date = 0;
         return self.GetEndDate(&c.result->date);
       }},
      {u"GetChargeNumber", 0x10, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) { return TextOut(c, &Self::GetChargeNumber, self); }},
      {u"SetChargeNumber", 0x11, DISPATCH_METHOD, {VT_VARIANT},
       [](Self& self, DispatchCall& c) { return self.SetChargeNumber(TextIn(c[0])); }},
      {u"GetCycleCounter", 0x12, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) { return self.GetCycleCounter(c.result); }},
      {u"SetCycleCounter", 0x13, DISPATCH_METHOD, {VT_VARIANT},
       [](Self& self, DispatchCall& c) { return self.SetCycleCounter(c[0]); }},
      {u"GetProgramName", 0x20, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) { return TextOut(c, &Self::GetProgramName, self); }},
      {u"SetProgramName", 0x21, DISPATCH_METHOD, {VT_VARIANT},
       [](Self& self, DispatchCall& c) { return self.SetProgramName(TextIn(c[0])); }},
      {u"GetPdfPath", 0x30, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) { return TextOut(c, &Self::GetPdfPath, self); }},
      {u"GetVsfPath", 0x31, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) { return TextOut(c, &Self::GetVsfPath, self); }},
      {u"GetDevice", 0x40, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) {
         c.result->vt = VT_DISPATCH;
         c.result->pdispVal = nullptr;
         return self.GetDevice(&c.result->pdispVal);
       }},
      {u"Request", 0x50, DISPATCH_METHOD, {VT_I4, VT_BYREF | VT_VARIANT},
       [](Self& self, DispatchCall& c) { return self.Request(c[0].lVal, c[1].pvarVal, c.result); }},
      {u"SetSid", 0x60, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT, VT_VARIANT},
       [](Self&, DispatchCall&) { return E_FAIL; }},
      {u"SetProperty", 0x70, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT, VT_VARIANT},
       [](Self& self, DispatchCall& c) { return self.SetProperty(TextIn(c[0]), c[1], c[2]); }},
      {u"GetProperty", 0x71, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT}, [](Self&, DispatchCall&) { return E_FAIL; }},
      {u"AddText", 0x80, DISPATCH_METHOD, {VT_VARIANT}, [](Self&, DispatchCall&) { return E_FAIL; }},
      {u"GetState", 0x90, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) {
         c.result->vt = VT_I4;
         return self.GetState(&c.result->lVal);
       }},
      {u"GetThumbnail", 0xA0, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) { return self.GetThumbnail(c.result); }},
      {u"GetStage", 0xB0, DISPATCH_METHOD, {},
       [](Self& self, DispatchCall& c) { return TextOut(c, &Self::GetStage, self); }},
  };
  return members;
}

CKeloStorage CComPramixRecord::SectionOf(Section section) const {
  return FindSection(FindSection(record_, kDeviceClass),
                     section == kProcess ? kProcessDataClass : kDeviceInformationClass);
}

HRESULT CComPramixRecord::ReadDate(ULONG id, DATE* date) const {
  if (!date) return S_OK;
  return Guarded([&] {
    const CKeloProperty property = FindProperty(SectionOf(kProcess), id);
    if (property.IsValid()) *date = property.GetValueDouble();
    return S_OK;
  });
}

HRESULT CComPramixRecord::ReadText(Section section, ULONG id, BSTR* text) const {
  if (!text) return E_FAIL;
  return Guarded([&] {
    const CKeloProperty property = FindProperty(SectionOf(section), id);
    return property.IsValid() ? GiveText(DisplayText(property), text) : S_OK;
  });
}

HRESULT CComPramixRecord::Change(const CKeloProperty& property, const VARIANT& value, bool notify) {
  if (IsReleased(record_)) return E_ACCESSDENIED;
  const CComVariant before = property.GetValue();
  if (!property.SetValue(value, notify, true)) return E_FAIL;
  if (host_) host_->AuditRecordChange(record_, property.GetId(), value, before);
  return S_OK;
}

HRESULT CComPramixRecord::WriteText(ULONG id, BSTR text) {
  if (!text) return E_FAIL;
  return Guarded([&] {
    if (IsReleased(record_)) return E_ACCESSDENIED;
    const CKeloProperty property = FindProperty(SectionOf(kProcess), id);
    if (!property.IsValid()) return S_OK;
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = text;
    return Change(property, value, false);
  });
}

HRESULT CComPramixRecord::GetCycleCounter(VARIANT* CycleCounter) {
  if (!CycleCounter) return E_FAIL;
  return Guarded([&] {
    const CKeloProperty property = FindProperty(SectionOf(kInformation), 12);
    if (!property.IsValid()) return S_OK;
    const CComVariant value = property.GetValue();
    return VariantCopy(CycleCounter, &value);
  });
}

HRESULT CComPramixRecord::SetCycleCounter(VARIANT CycleCounter) {
  return Guarded([&] {
    if (IsReleased(record_)) return E_ACCESSDENIED;
    const CKeloProperty property = FindProperty(SectionOf(kInformation), 12);
    if (!property.IsValid()) return S_OK;
    HRESULT hr = Change(property, CycleCounter, true);
    return FAILED(hr) ? hr : S_OK;
  });
}

HRESULT CComPramixRecord::FilePath(int kind, const char* extension, BSTR* path) const {
  if (!path) return S_OK;
  return Guarded([&] {
    const CKeloStorage device = FindSection(record_, kDeviceClass);
    if (!device.IsValid() || !host_) return S_OK;
    const std::filesystem::path file(host_->GetRecordFileName(record_).GetString());
    std::filesystem::path joined = std::filesystem::path(host_->GetDeviceFolder(device, kind).GetString()) /
                                   file.stem();
    joined += extension;
    return GiveText(CString(joined.string().c_str()), path);
  });
}

HRESULT CComPramixRecord::GetVsfPath(BSTR* PathToVsf) {
  if (!PathToVsf) return S_OK;
  return Guarded([&] {
    if (!FindSection(record_, kDeviceClass).IsValid() || !host_) return S_OK;
    return GiveText(host_->GetRecordFileName(record_), PathToVsf);
  });
}

HRESULT CComPramixRecord::GetDevice(IDispatch** Device) {
  if (!Device) return E_INVALIDARG;
  *Device = nullptr;
  return Guarded([&] {
    CComPtr<CComPramixDevice> device = MakeComObject<CComPramixDevice>(record_);
    device->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(Device));
    return S_OK;
  });
}

namespace {

// The records whose PDF a client asked for and that are not written yet.
std::set<std::string>& PendingPdfs() {
  static std::set<std::string> pending;
  return pending;
}

}  // namespace

HRESULT CComPramixRecord::Request(LONG Type, VARIANT* Value, VARIANT*) {
  // The requests go through the collection that made the record.
  if (collection_.expired()) return RPC_E_DISCONNECTED;
  return Guarded([&] {
    if (!host_ || !record_.IsValid()) return S_OK;
    const CString path = host_->GetRecordFileName(record_);
    if (Type == srrtThumbnail) {
      host_->PostRecordCommand(path, kCommandCreateThumbnail);
    } else if (Type == srrtPdfPreview) {
      RequestPdf(path);
    } else if (Type == srrtClearing) {
      RequestRelease(path, Value);
    }
    return S_OK;
  });
}

// Its outcome comes after the call, for every client: the PDF is there
// (srrePdfPreviewAvailable) or not (srrePdfPreviewFailed); a request while
// one is pending for the record is refused the same way.
void CComPramixRecord::RequestPdf(const CString& path) {
  const std::string key = path.GetString();
  if (!host_->OpenRecordDocument(path).IsValid() || !PendingPdfs().insert(key).second) {
    host_->ReportRecordEvent(record_, srrePdfPreviewFailed);
    return;
  }
  host_->Post([host = host_, record = record_, path, key] {
    const bool written = host->WritePdf(path);
    PendingPdfs().erase(key);
    host->ReportRecordEvent(record, written ? srrePdfPreviewAvailable : srrePdfPreviewFailed);
  });
}

namespace {

// Locale 9: a flags text converts as English digits.
constexpr LCID kEnglish = 9;
constexpr ULONG kReleaseRating = 4;
constexpr ULONG kReleasePassed = 5;

// Only the ratings and passed values the flags define are written: a
// rating 1 or 2 (low byte), passed 1 to 3 (second byte).
void WriteReleaseFlags(const CKeloStorage& record, VARIANT* value) {
  if (!value) return;
  CComVariant converted;
  if (value->vt != VT_I4 && !(value->vt & VT_BYREF) &&
      SUCCEEDED(VariantChangeTypeEx(value, value, kEnglish, 0, VT_I4))) {
    converted = *value;
  } else if (FAILED(VariantChangeTypeEx(&converted, value, kEnglish, 0, VT_I4))) {
    return;
  }
  const ULONG flags = static_cast<ULONG>(converted.lVal);
  const CKeloStorage release = FindSection(FindSection(record, kDeviceClass), kReleaseClass);
  if (flags == 0 || !release.IsValid()) return;
  const ULONG rating = flags & 0xFF;
  const ULONG passed = (flags & 0xFF00) >> 8;
  if (rating == 1 || rating == 2) release.CreateProperty(kReleaseRating).SetValueULong(rating, false, true);
  if (passed >= 1 && passed <= 3) release.CreateProperty(kReleasePassed).SetValueULong(passed, false, true);
}

}  // namespace

// Only a record a device is writing is released for a client, once: a
// released one, one opened from its file or one with a request pending
// fails at once, and a window opened for the request alone closes again.
void CComPramixRecord::RequestRelease(const CString& path, VARIANT* flags) {
  const bool was_open = host_->FindOpenRecord(path).IsValid();
  const CKeloStorage document = PendingPdfs().count(path.GetString()) || IsReleased(record_)
                                    ? CKeloStorage()
                                    : host_->OpenRecordDocument(path);
  CManagedObjectPtr<CPramixHandler> handler = MakeManaged<CPramixHandler>(collection_, CPramixHandler::kRelease);
  if (!document.IsValid() || !host_->PostRelease(path, handler)) {
    if (!was_open && document.IsValid()) host_->PostRecordCommand(path, kCommandCloseRecord);
    host_->ReportRecordEvent(record_, srrePdfClearingFailed);
    return;
  }
  WriteReleaseFlags(document, flags);
}

HRESULT CComPramixRecord::SetProperty(BSTR, VARIANT Id, VARIANT Property) {
  return Guarded([&] {
    if (Id.vt != VT_BSTR || !Id.bstrVal) return S_OK;
    CString name(Id.bstrVal);
    name.TrimLeft();
    const CKeloStorage device = FindSection(record_, kDeviceClass);
    if (name.IsEmpty() || !device.IsValid()) return S_OK;
    if (IsReleased(record_)) return E_ACCESSDENIED;
    CKeloStorage fields = FindSection(device, kUserFieldsClass);
    if (!fields.IsValid()) {
      fields = device.CreateStorage("1000.UserDefined");
      if (!fields.IsValid()) return E_FAIL;
      fields.SetClass(kUserFieldsClass);
      device.NotifyClients(kChangeInsert, fields.GetDispatch());
      const CKeloProperty title = fields.CreateProperty(kUserFieldsTitle);
      title.SetName("User fields");
      title.SetDisplay(kTitleShown);
      title.NotifyClients(kChangeInsert);
    }
    std::vector<ULONG> used;
    for (ULONG id : fields.GetAllPropertyIds()) {
      if ((FindProperty(fields, id).GetDisplay() & 1) == 0) used.push_back(id);
    }
    const ULONG largest = std::max<ULONG>(kFirstUserField - 1, used.empty() ? 0 : *std::max_element(used.begin(), used.end()));
    ULONG id = kFirstUserField;
    while (id < largest && std::find(used.begin(), used.end(), id) != used.end()) ++id;
    if (id >= largest) id = largest + 1;
    const CKeloProperty field = fields.CreateProperty(id);
    field.SetName(name.GetString());
    field.SetDisplay(kShownOnDeviceRecordPrint);
    field.SetControl(kEditControl);
    field.SetType(kTextType);
    HRESULT hr = Change(field, Property, false);
    if (FAILED(hr)) return hr;
    field.NotifyClients(kChangeInsert);
    return S_OK;
  });
}

HRESULT CComPramixRecord::GetState(LONG* State) {
  if (!State) return E_INVALIDARG;
  *State = srrsNone;
  return Guarded([&] {
    const CKeloProperty state = FindProperty(SectionOf(kInformation), 8);
    if (state.IsValid() && state.GetValueULong() == kRecordingState) {
      *State = srrsRecording;
    } else if (IsReleased(record_)) {
      *State = srrsReleased;
    } else {
      const CKeloProperty stage = FindProperty(SectionOf(kProcess), 7);
      const ULONG code = stage.IsValid() ? stage.GetValueULong() : 0;
      if (code == 1) *State = srrsCompleted;
      if (code == 2) *State = srrsCanceled;
    }
    return S_OK;
  });
}

// The picture travels as its bytes, not as a stream object: what crosses
// the socket to a client is a value or a dispatch object.
HRESULT CComPramixRecord::GetThumbnail(VARIANT* Thumbnail) {
  if (!Thumbnail) return E_INVALIDARG;
  return Guarded([&] {
    if (!host_ || !record_.IsValid()) return S_OK;
    const std::vector<std::uint8_t> picture = host_->GetThumbnail(host_->GetRecordFileName(record_));
    if (picture.empty()) return S_OK;
    SAFEARRAY* bytes = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(picture.size()));
    void* data = nullptr;
    if (!bytes || FAILED(SafeArrayAccessData(bytes, &data))) {
      if (bytes) SafeArrayDestroy(bytes);
      return E_OUTOFMEMORY;
    }
    std::memcpy(data, picture.data(), picture.size());
    SafeArrayUnaccessData(bytes);
    VariantClear(Thumbnail);
    Thumbnail->vt = VT_ARRAY | VT_UI1;
    Thumbnail->parray = bytes;
    return S_OK;
  });
}

HRESULT CComPramixRecord::GetStage(BSTR* Stage) {
  if (!Stage) return E_INVALIDARG;
  return ReadText(kProcess, 7, Stage);
}

}  // namespace kelo::automation
