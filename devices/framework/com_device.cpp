/*
 * Runs a device from its storage, which names the model, the transport and the parser to
 * instantiate and tie together. Create has to come first, as it leaves the transport that Connect,
 * Disconnect and ForwardRequest work on. Records come back through HandleParserEvent, go out as
 * the device's own event and then receive a trimmed copy of the device's storage. The model and
 * the storage are shared with these handlers and are touched only under model_lock_, whereas the
 * catalogue functions build short-lived models of their own from the model table.
 */
#include "devices/framework/com_device.h"

#include <cstring>

#include "platform/contracts/transport_interfaces.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/com/guard.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/corelib/variants/com_variant_ext.h"
#include "record_format/section_table.h"
#include "devices/framework/describe.h"
#include "devices/framework/device_base.h"
#include "devices/framework/device_event_sink.h"
#include "platform/contracts/device_ids.h"
#include "devices/framework/device_strings.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_connection.h"
#include "platform/com/same_guid.h"

namespace kelo::devices {

using kelo::store::CKeloStoreDevice;
using kelo::parsers::DISPID_PARSER_EVENTS_ON_NEW_RECORD;
using kelo::parsers::IParser;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::sofNoCreate;
using kelo::storage::spfReadOnly;
using kelo::transports::DISPID_COMMUNICATION_EVENTS_ON_GET_FOLDER;
using kelo::transports::ICommunication;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CComVariantExt;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;

using kelo::record_format::Section;
using kelo::record_format::SectionClass;

namespace {

// Transports and parsers may live in this process or in a server process on the same machine;
// remote servers are left out.
constexpr DWORD kContexts = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

// The sections a record's copy of its device does not carry: how the
// device is reached, its routine-test form and its service notes.
const char* const kSectionsLeftOut[] = {
    kClassConnection,
    SectionClass(Section::RoutineTest),
    kClassServiceNotes,
};

// The wrapper may come out invalid, so each caller tests IsValid before going on.
CKeloStorage StorageOf(IDispatch* object) { return CKeloStorage(object); }

// The device keeps no parser pointer of its own and asks the transport each time. An empty result
// covers a missing transport, a transport without parser and an object that does not answer
// IParser.
CComPtr<IParser> ParserOf(ICommunication* transport) {
  CComPtr<IParser> parser;
  if (transport == nullptr) return parser;
  CComPtr<IUnknown> object;
  if (FAILED(transport->GetParser(&object)) || !object) return parser;
  object->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&parser));
  return parser;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// CDeviceBase, and destroying model_ needs the complete type.
CComDevice::CComDevice() = default;

CComDevice::~CComDevice() = default;

// Has to run while the derived object still exists: the sinks are reached through pure virtual
// getters, which ~CComDevice could no longer call.
void CComDevice::ShutDown() {
  if (transport_) StopAndUnadvise();
  // Detaching follows the stop, so an event delivered while the transport winds down still finds
  // its sink attached.
  if (CDeviceEventSink* sink = GetParserSink()) sink->Detach();
  if (CDeviceEventSink* sink = GetTransportSink()) sink->Detach();
}

HRESULT CComDevice::StopAndUnadvise() {
  CDeviceEventSink* transportSink = GetTransportSink();
  CDeviceEventSink* parserSink = GetParserSink();
  // An advised sink is the sign that Connect has run. A transport that was created but never
  // connected is not stopped, and the result is then S_OK.
  const bool advised = (transportSink && transportSink->IsAdvised()) || (parserSink && parserSink->IsAdvised());
  // Stopping waits for the reader thread, so an event that is on its way
  // still finds its sinks and its record still gets its device copy.
  HRESULT hr = advised ? transport_->Stop() : S_OK;
  if (transportSink && transportSink->IsAdvised()) transportSink->Unadvise();
  if (parserSink && parserSink->IsAdvised()) {
    CComPtr<IParser> parser = ParserOf(transport_.Get());
    if (parser) parserSink->Unadvise();
  }
  return hr;
}

// --- Models ----------------------------------------------------------------------

std::unique_ptr<CDeviceBase> CComDevice::CreateModel(const char* id) {
  if (id == nullptr) return nullptr;
  // Hidden rows are found here too: kHidden only keeps a model out of the catalogue, so a device
  // already filed under it still gets its model.
  for (const DeviceModelEntry& row : GetModelTable()) {
    // A row without a factory ends the table and nothing after it is reached; a row with an empty
    // id is merely skipped.
    if (row.create == nullptr) break;
    if (row.id == nullptr || row.id[0] == 0) continue;
    // The ids are compared as text, byte for byte: the same GUID in lower case or without braces
    // does not match. Of two rows with one id the first wins.
    if (std::strcmp(row.id, id) == 0) return row.create();
  }
  return nullptr;
}

std::unique_ptr<CDeviceBase> CComDevice::CreateModelFromStorage(const CKeloStorage& storage) {
  if (!storage.IsValid()) return nullptr;
  // The lookup does not add the property to a storage that lacks it; a missing type and an unknown
  // one both end as a null model.
  CKeloProperty type = storage.GetProperty(kPropDeviceModelType, sofNoCreate);
  if (!type.IsValid()) return nullptr;
  return CreateModel(type.Build());
}

void CComDevice::ReplaceModel(std::unique_ptr<CDeviceBase> model) {
  // Declared before the lock, so it is destroyed after the lock is released: the old model's
  // destructor runs without holding up the handlers.
  std::unique_ptr<CDeviceBase> old;
  kelo::MutexLock lock(model_lock_);
  old = std::move(model_);
  model_ = std::move(model);
}

// An invalid property, text that is no GUID and a class that cannot be created all give a null
// pointer, so callers need one test only.
CComPtr<IDispatch> CComDevice::CreateFromClsidProperty(const CKeloProperty& property) {
  CComPtr<IDispatch> object;
  GUID clsid{};
  if (!property.IsValid() || !ParseGuidText(property.Build(), clsid)) return object;
  kelo::com::CreateInstance(clsid, object, kContexts);
  return object;
}

// Only chooses the model. Unlike Create it leaves storage_ and the transport as they are.
HRESULT CComDevice::SetStorage(IDispatch* storage) {
  if (storage == nullptr) return E_INVALIDARG;
  CKeloStorage device = StorageOf(storage);
  if (!device.IsValid()) return E_FAIL;
  return SelectModel(device);
}

HRESULT CComDevice::SelectModel(const CKeloStorage& storage) {
  if (!storage.IsValid()) return E_FAIL;
  // The old model goes even when no new one is found: after E_FAIL the device has no model, and
  // Refresh and Prepare fail until a later call selects one.
  ReplaceModel(CreateModelFromStorage(storage));
  kelo::MutexLock lock(model_lock_);
  return model_ ? S_OK : E_FAIL;
}

HRESULT CComDevice::RefreshModel(const VARIANT& hint, const CKeloStorage& storage) {
  // Held for the whole call, so the model cannot be replaced while it works; a handler that needs
  // the model waits meanwhile.
  kelo::MutexLock lock(model_lock_);
  return model_ ? model_->Refresh(hint, storage) : E_FAIL;
}

HRESULT CComDevice::PrepareModel(const VARIANT& hint, const CKeloStorage& storage) {
  kelo::MutexLock lock(model_lock_);
  return model_ ? model_->Prepare(hint, storage) : E_FAIL;
}

// --- Operations ------------------------------------------------------------------

HRESULT CComDevice::SetStream(IUnknown* stream) {
  if (stream == nullptr) return E_INVALIDARG;
  CComPtr<IStream> log;
  stream->QueryInterface(IStream::kIid, reinterpret_cast<void**>(&log));
  // An object without IStream clears an earlier stream and still gives S_OK. The stream reaches a
  // transport only in CreateObjects, so a change takes effect with the next Create.
  stream_ = log;
  return S_OK;
}

HRESULT CComDevice::Create(IDispatch* storage) {
  if (storage == nullptr) return E_INVALIDARG;
  CKeloStorage device = StorageOf(storage);
  if (!device.IsValid()) return E_FAIL;
  return CreateObjects(device);
}

HRESULT CComDevice::Prepare(const VARIANT& hint, IDispatch* storage) {
  if (storage == nullptr) return E_INVALIDARG;
  CKeloStorage target = StorageOf(storage);
  // The hint must be a VT_I4 exactly; it is not converted, so the same number as VT_I2 or as text
  // gives E_FAIL.
  if (!target.IsValid() || hint.vt != VT_I4) return E_FAIL;
  return PrepareModel(hint, target);
}

HRESULT CComDevice::Refresh(const VARIANT& hint, IDispatch* storage) {
  if (storage == nullptr) return E_INVALIDARG;
  CKeloStorage target = StorageOf(storage);
  if (!target.IsValid() || hint.vt != VT_I4) return E_FAIL;
  return RefreshModel(hint, target);
}

HRESULT CComDevice::DescribeModels(IDispatch* storage) {
  if (storage == nullptr) return E_INVALIDARG;
  CKeloStorage target = StorageOf(storage);
  if (!target.IsValid()) return E_FAIL;
  return DescribeAllModels(target);
}

HRESULT CComDevice::UpdateStorage(IDispatch* storage) {
  if (storage == nullptr) return E_INVALIDARG;
  CKeloStorage target = StorageOf(storage);
  if (!target.IsValid()) return E_FAIL;
  return UpdateModelStorage(target);
}

HRESULT CComDevice::ResetConnection(IDispatch* storage) {
  if (storage == nullptr) return E_INVALIDARG;
  CKeloStorage target = StorageOf(storage);
  if (!target.IsValid()) return E_FAIL;
  return CreateTransport(target);
}

CKeloStorage CComDevice::DeviceStorage() {
  kelo::MutexLock lock(model_lock_);
  return storage_;
}

// The message goes into the Information section of storage_, so storage_ must be set before this
// is called. Without a valid storage or section the problem goes unreported.
void CComDevice::ReportProblem(UINT stringId, const CString& missingClass) {
  CKeloStorage device = DeviceStorage();
  if (!device.IsValid()) return;
  CKeloStorage information = device.GetStorage(SectionClass(Section::Information));
  if (!information.IsValid()) return;
  CKeloProperty message = information.CreateProperty(kInfoMessage);
  if (missingClass.IsEmpty()) {
    message.SetValueString(TextOf(stringId), true, true);
    return;
  }
  // The class tells the user which component is to be installed.
  CString text = LoadText(stringId);
  text += " (";
  text += missingClass;
  text += ")";
  message.SetValueString(text, true, true);
}

CString CComDevice::DefaultParserText() {
  kelo::MutexLock lock(model_lock_);
  GUID parser{};
  // No model and a model without a parser of its own look the same to the caller: an empty text.
  if (!model_ || !model_->GetParserClsid(parser)) return CString();
  return GuidText(parser);
}

HRESULT CComDevice::CreateObjects(const CKeloStorage& storage) {
  if (!storage.IsValid()) return E_FAIL;
  ReplaceModel(CreateModelFromStorage(storage));
  {
    // The block ends the lock before StopAndUnadvise below. Stop waits for the reader thread,
    // which may itself be waiting for this lock in DeviceStorage or PrepareRecord; holding it on
    // would block both for good.
    kelo::MutexLock lock(model_lock_);
    if (!model_) return E_FAIL;
    // Set before the transport and parser are checked, because ReportProblem writes its message
    // through it.
    storage_ = storage;
    // A device filed by a start in another language keeps the words it
    // was filed with; the lists show its entries in the running one's.
    model_->WordInformation(storage);
  }
  // A storage of older days may keep its protocol's secrets in clear; the
  // device's start is the write that seals them, before any reader sees them.
  kelo::store::SealProtocolSecrets(storage);

  // A transport of an earlier Create is stopped before it goes: its thread
  // must not outlive the objects it calls.
  if (transport_) {
    StopAndUnadvise();
    // Emptied here because QueryInterface below writes into transport_, and the null test after it
    // must speak of the new object only.
    transport_ = nullptr;
  }
  CKeloStorage connection = storage.GetStorage(kClassConnection);
  CKeloProperty transportClass =
      connection.IsValid() ? connection.GetProperty(kPropConnectionTransport, sofNoCreate) : CKeloProperty();
  // A missing class and an empty one are reported as no transport; a class that is named but
  // cannot be used is reported below together with its text.
  if (!transportClass.IsValid() || transportClass.Build().IsEmpty()) {
    ReportProblem(IDS_MESSAGE_NO_TRANSPORT);
    return E_FAIL;
  }
  if (CComPtr<IDispatch> object = CreateFromClsidProperty(transportClass))
    object->QueryInterface(ICommunication::kIid, reinterpret_cast<void**>(&transport_));
  if (!transport_) {
    ReportProblem(IDS_MESSAGE_BAD_TRANSPORT, transportClass.Build());
    return E_FAIL;
  }

  CComPtr<IDispatch> log;
  if (stream_) stream_->QueryInterface(IDispatch::kIid, reinterpret_cast<void**>(&log));
  // Called even without a log: log is null when no stream was set or the stream has no dispatch
  // interface.
  transport_->SetStream(log.Get());

  CKeloStorage parserSection = storage.GetStorage(kClassParser);
  CKeloProperty parserClass =
      parserSection.IsValid() ? parserSection.GetProperty(kPropParserClsid, sofNoCreate) : CKeloProperty();
  if (!parserClass.IsValid() || parserClass.Build().IsEmpty()) {
    // A device is written without parser section when its model's parser
    // is not installed: then that parser is what is missing.
    CString parser = DefaultParserText();
    // The probe is created only to learn whether the model's default parser can be, and is
    // released at once. If it can, or the model names none, the plain message without a class is
    // given.
    GUID clsid{};
    CComPtr<IParser> probe;
    if (!parser.IsEmpty() && ParseGuidText(parser, clsid) &&
        FAILED(kelo::com::CreateInstance(clsid, probe, kContexts))) {
      ReportProblem(IDS_MESSAGE_BAD_PARSER, parser);
    } else {
      ReportProblem(IDS_MESSAGE_NO_PARSER);
    }
    return E_FAIL;
  }
  CComPtr<IParser> parser;
  if (CComPtr<IDispatch> object = CreateFromClsidProperty(parserClass))
    object->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&parser));
  if (!parser) {
    ReportProblem(IDS_MESSAGE_BAD_PARSER, parserClass.Build());
    return E_FAIL;
  }
  // The transport holds the parser from here on: the local pointer ends with this function, and
  // Connect, Disconnect and ForwardRequest get it back through ParserOf.
  transport_->SetParser(parser.Get());
  transport_->Configure(storage.GetDispatch());
  return parser->DescribeDevice(storage.GetDispatch());
}

HRESULT CComDevice::Connect() {
  if (!transport_) return E_FAIL;
  CDeviceEventSink* transportSink = GetTransportSink();
  // The sinks are attached before Start, so that the first events are not missed. The IsAdvised
  // tests keep a second Connect from subscribing twice.
  if (transportSink && !transportSink->IsAdvised()) transportSink->Advise(transport_.Get());
  CComPtr<IParser> parser = ParserOf(transport_.Get());
  if (!parser) return E_FAIL;
  CDeviceEventSink* parserSink = GetParserSink();
  if (parserSink && !parserSink->IsAdvised()) {
    HRESULT hr = parserSink->Advise(parser.Get());
    // Without the parser's events no record could be relayed, so the transport is not started.
    if (FAILED(hr)) return hr;
  }
  return transport_->Start();
}

HRESULT CComDevice::Disconnect() {
  if (!transport_) return E_FAIL;
  // Stopped while the sinks are still attached, as in StopAndUnadvise, so a record on its way is
  // still relayed.
  HRESULT hr = transport_->Stop();
  if (CDeviceEventSink* sink = GetTransportSink(); sink && sink->IsAdvised()) sink->Unadvise();
  if (CDeviceEventSink* sink = GetParserSink(); sink && sink->IsAdvised() && ParserOf(transport_.Get()))
    sink->Unadvise();
  // Alarm and message are cleared only after a successful stop; if it failed, they stay for the
  // user to see.
  if (CKeloStorage device = DeviceStorage(); SUCCEEDED(hr) && device.IsValid()) {
    CKeloStorage information = CreateSection(device, kelo::record_format::SectionName(Section::Information),
                                             SectionClass(Section::Information));
    for (ULONG id : {kInfoAlarm, kInfoMessage}) {
      CKeloProperty property = information.GetProperty(id, sofNoCreate);
      // A property that is missing or already empty is not written, which spares the storage a
      // needless change.
      if (property.IsValid() && !property.Build().IsEmpty()) property.SetValueString("", true, true);
    }
  }
  return hr;
}

HRESULT CComDevice::UpdateModelStorage(const CKeloStorage& storage) {
  if (!storage.IsValid()) return E_FAIL;
  // Works with a model made for this storage, not with model_, so the running device is untouched
  // and no lock is needed. An unknown model changes nothing and still gives S_OK.
  if (std::unique_ptr<CDeviceBase> model = CreateModelFromStorage(storage)) model->UpdateStorage(storage);
  return S_OK;
}

HRESULT CComDevice::CreateTransport(const CKeloStorage& storage) {
  if (!storage.IsValid()) return E_FAIL;
  CKeloStorage connection = storage.GetStorage(kClassConnection);
  if (!connection.IsValid()) return E_FAIL;
  // A transport of its own, released on return; transport_ and a running connection are not
  // involved.
  CComPtr<ICommunication> transport;
  if (CComPtr<IDispatch> object = CreateFromClsidProperty(connection.GetProperty(kPropConnectionTransport, sofNoCreate)))
    object->QueryInterface(ICommunication::kIid, reinterpret_cast<void**>(&transport));
  if (!transport) return E_FAIL;
  return transport->Reserved2(storage.GetDispatch());
}

// The base Control answers E_NOTIMPL; a module's override can hand its arguments on to the parser
// here, once Create has built the transport.
HRESULT CComDevice::ForwardRequest(const VARIANT& hint, const VARIANT& in, VARIANT* out) {
  if (!transport_) return E_FAIL;
  CComPtr<IParser> parser = ParserOf(transport_.Get());
  if (!parser) return E_FAIL;
  return parser->Request(transport_.Get(), hint, in, out);
}

// --- Catalogue -------------------------------------------------------------------

HRESULT CComDevice::DescribeAllModels(const CKeloStorage& storage) {
  // Turns to success with the first model described and stays so, since DescribeModel hands back
  // the previous result on failure. Success followed by a failure gives E_FAIL, S_OK, S_OK; a
  // table with no visible model leaves E_FAIL.
  HRESULT result = E_FAIL;
  for (const DeviceModelEntry& row : GetModelTable()) {
    if (row.create == nullptr) break;
    if (row.id == nullptr || row.id[0] == 0 || (row.flags & DeviceModelEntry::kHidden)) continue;
    // The model lives for one turn of the loop, so DescribeModel must not keep the pointer it is
    // given.
    std::unique_ptr<CDeviceBase> model = row.create();
    result = DescribeModel(storage, model.get(), result);
  }
  return result;
}

HRESULT CComDevice::DescribeModel(const CKeloStorage& storage, CDeviceBase* model, HRESULT previous) {
  CKeloStorage child = storage.CreateUniqueStorage();
  if (!child.IsValid() || !child.SetClass(CKeloStoreDevice::GetClassId())) return previous;
  HRESULT hr = WriteModelStorage(model, child);
  return SUCCEEDED(hr) ? hr : previous;
}

HRESULT CComDevice::WriteModelStorage(CDeviceBase* model, const CKeloStorage& storage) {
  if (model == nullptr || !storage.IsValid()) return E_FAIL;
  model->InitStorage(storage, nullptr);
  return S_OK;
}

HRESULT CComDevice::Construct(const VARIANT& parameters, VARIANT* target) {
  if (parameters.vt != (VT_ARRAY | VT_BSTR)) return E_INVALIDARG;
  CStringArray texts;
  // An empty array is refused because the first text is needed as the model id.
  if (!CComSafeArrayExt::VariantToStringArray(parameters, texts) || texts.GetSize() == 0) return E_INVALIDARG;
  std::unique_ptr<CDeviceBase> model = CreateModel(texts.GetAt(0));
  if (!model) return E_INVALIDARG;
  // The model sees only its own parameters: from id, a, b it gets a, b.
  texts.RemoveAt(0);
  return model->ConstructStorage(texts, target);
}

HRESULT CComDevice::Config(const VARIANT& source, const VARIANT& parameters, VARIANT* target) {
  if (target == nullptr) return E_FAIL;
  CKeloStorage storage;
  // The storage may come as a dispatch or as a plain unknown pointer. Any other type leaves it
  // invalid and ends in E_FAIL.
  if (target->vt == VT_DISPATCH) {
    storage = CKeloStorage(target->pdispVal);
  } else if (target->vt == VT_UNKNOWN && target->punkVal != nullptr) {
    CComPtr<IDispatch> dispatch;
    target->punkVal->QueryInterface(IDispatch::kIid, reinterpret_cast<void**>(&dispatch));
    storage = CKeloStorage(dispatch.Get());
  }
  if (!storage.IsValid()) return E_FAIL;
  CComVariantExt hint(source);
  CComVariantExt filter(parameters);
  // An empty variant means no filter and so every visible model; otherwise its text has to be one
  // model id.
  return ConfigStorage(hint.GetULong(), parameters.vt == VT_EMPTY ? CString() : filter.GetString(), storage);
}

HRESULT CComDevice::ConfigStorage(ULONG hint, const CString& filter, const CKeloStorage& target) {
  // Unlike in DescribeAllModels, the result is that of the last model set up. It stays E_FAIL when
  // no row passes, for instance when the filter names a hidden model, since hidden rows are
  // dropped before the filter is applied.
  HRESULT result = E_FAIL;
  for (const DeviceModelEntry& row : GetModelTable()) {
    if (row.create == nullptr) break;
    if (row.id == nullptr || row.id[0] == 0 || (row.flags & DeviceModelEntry::kHidden)) continue;
    if (!filter.IsEmpty() && filter != row.id) continue;
    std::unique_ptr<CDeviceBase> model = row.create();
    CKeloStorage child = target.CreateUniqueStorage();
    if (!child.IsValid()) continue;
    child.SetClass(CKeloStoreDevice::GetClassId());
    result = model->InitSections(hint, child);
  }
  return result;
}

// --- Events ----------------------------------------------------------------------

void CComDevice::OnParserNewRecord(IDispatch** record) {
  // Called from the transport's event, so no exception may leave: it would cross a COM call on the
  // reader thread.
  try {
    CKeloStorage device = DeviceStorage();
    // The event goes out first, and even without a device storage. The record is passed by
    // reference, so it is tested only afterwards, when the listeners have had their chance to set
    // it.
    FireOnNewRecord(record, device.GetDispatch());
    if (!device.IsValid() || record == nullptr || *record == nullptr) return;
    PrepareRecord(device, CKeloStorage(*record));
  } catch (...) {
  }
}

void CComDevice::PrepareRecord(const CKeloStorage& device, const CKeloStorage& record) {
  if (!record.IsValid()) return;
  // The copy keeps the device's own name (a device list names its devices
  // by compact GUID); whoever reads it finds it by its class.
  CString name = device.GetName();
  CKeloStorage copy;
  // An unnamed device cannot be found again by name, so a section is created first and the
  // device's contents are copied into it. A named one is copied whole into the record and then
  // fetched under that name.
  if (name.IsEmpty()) {
    copy = CreateSection(record, kNameDeviceCopy, CKeloStoreDevice::GetClassId());
    if (!copy.IsValid() || !copy.AddCopyOf(device, false)) return;
  } else {
    if (!record.AddCopyOf(device, true)) return;
    copy = record.GetStorage(name);
  }
  if (!copy.IsValid()) return;
  // Removed from the copy only; the device's own storage keeps them.
  for (const char* section : kSectionsLeftOut) copy.RemoveStorage(section);

  CKeloStorage evaluations = copy.GetStorage(SectionClass(Section::Evaluations));
  if (evaluations.IsValid()) {
    CKeloStorageEnumerator entries(evaluations.GetStorageEnumerator());
    for (CKeloStorage entry = entries.GetFirst(); entry.IsValid(); entry = entries.GetNext()) {
      CString key = entry.GetProperty(kPropEntryKey, sofNoCreate).Build();
      if (!kelo::com::IsSameGuid(key.GetString(), kClsidChannelSaturatedSteam)) continue;
      CKeloProperty type = entry.GetProperty(kPropEvaluationType);
      // The flag is added to those already set, so the others are kept. It is set on the record's
      // copy, so the type stays editable on the device itself.
      type.SetFlags(type.GetFlags() | spfReadOnly);
    }
  }
  {
    // Taken only for the model's step; the copying above works without it, so operations are not
    // held up by a large device.
    kelo::MutexLock lock(model_lock_);
    if (model_) model_->PrepareRecordDevice(copy);
  }
  // Comes last, so clients that are told of the copy find it trimmed and finished by the model.
  record.NotifyClients(STORE_CHANGE_TYPE_INSERT, copy.GetDispatch());
}

// The device only adds its own storage to the transport's question; the answer travels back
// through folder, which is left as it stands if an exception is swallowed.
void CComDevice::OnTransportGetFolder(const VARIANT& type, VARIANT* folder) {
  try {
    CKeloStorage device = DeviceStorage();
    FireOnGetFolder(type, device.GetDispatch(), folder);
  } catch (...) {
  }
}

HRESULT CComDevice::HandleParserEvent(CComDevice& device, DISPID id, DISPPARAMS* params) {
  // Other events of the parser are accepted and ignored, so the source does not see a failure for
  // them.
  if (id != DISPID_PARSER_EVENTS_ON_NEW_RECORD) return S_OK;
  if (params == nullptr || params->cArgs != 1 || params->rgvarg == nullptr) return DISP_E_BADPARAMCOUNT;
  // The record must come as a reference to a dispatch pointer; a plain VT_DISPATCH is refused,
  // since listeners could not replace it.
  if (params->rgvarg[0].vt != (VT_BYREF | VT_DISPATCH)) return DISP_E_TYPEMISMATCH;
  device.OnParserNewRecord(params->rgvarg[0].ppdispVal);
  return S_OK;
}

HRESULT CComDevice::HandleTransportEvent(CComDevice& device, DISPID id, DISPPARAMS* params) {
  if (id != DISPID_COMMUNICATION_EVENTS_ON_GET_FOLDER) return S_OK;
  if (params == nullptr || params->cArgs != 2 || params->rgvarg == nullptr) return DISP_E_BADPARAMCOUNT;
  // The last argument comes first.
  VARIANT& folder = params->rgvarg[0];
  if (folder.vt != (VT_BYREF | VT_VARIANT)) return DISP_E_TYPEMISMATCH;
  CComVariant type;
  // Follows a reference, so the handler gets a plain value whether the type came by value or by
  // reference; the local variant frees the copy.
  if (FAILED(VariantCopyInd(&type, &params->rgvarg[1]))) return DISP_E_TYPEMISMATCH;
  device.OnTransportGetFolder(type, folder.pvarVal);
  return S_OK;
}

}  // namespace kelo::devices
