/*
 * Plays the device side for a parser under test: it builds a device storage in memory, listens for
 * the parser's request for a record and answers with a fresh storage that already holds the
 * device's description. Attach has to come before Feed and Tick, which call the held parser and
 * stamp each reception with the test clock. Detach releases the parser and thereby closes an open
 * cycle, so finished records are read after it. ReplayEdge runs this whole sequence for one
 * printout.
 */
#include "parsers/tuttnauer_edge/tests/edge_host.h"

#include <algorithm>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "record_format/counters.h"
#include "record_format/device.h"
#include "record_format/device_information.h"
#include "record_format/sensors.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/tuttnauer_edge/tuttnauer_edge_family.h"

namespace kelo::parsers::edge::testing {

using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
namespace sensor = kelo::record_format::sensor;
constexpr ULONG kTemporary = 1;
constexpr ULONG kSingleWriter = 1;

// Holds the host by a bare pointer. The parser's side may keep its own reference to the sink, so
// Detach clears the pointer and a later event finds no host and does nothing.
class CRecordSink final : public ComObject<IDispatch> {
 public:
  explicit CRecordSink(CEdgeHost* host) : host_(host) {}
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // Other events are answered with S_OK. A new record event must carry exactly one argument, a
  // dispatch pointer by reference, because the host hands the record back by overwriting that
  // pointer.
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    if (id != DISPID_PARSER_EVENTS_ON_NEW_RECORD || host_ == nullptr) return S_OK;
    if (params == nullptr || params->cArgs != 1 || params->rgvarg[0].vt != (VT_BYREF | VT_DISPATCH)) {
      return DISP_E_BADPARAMCOUNT;
    }
    host_->OnNewRecord(params->rgvarg[0].ppdispVal);
    return S_OK;
  }
  void Detach() { host_ = nullptr; }

 protected:
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == DIID__IParserEvents ? static_cast<IDispatch*>(this) : nullptr;
  }

 private:
  CEdgeHost* host_;
};

CKeloStorage Child(const CKeloStorage& parent, const char* name, format::Section section) {
  CKeloStorage child = parent.CreateStorage(name);
  child.SetClass(format::SectionClass(section));
  return child;
}

CKeloStorage Information(const CKeloStorage& device) {
  return device.GetStorage(format::SectionClass(format::information::kSection));
}

// What the device object copies into every record: its information section
// and its four sensors (raw tenths, 4 bytes a sample).
void DescribeDevice(const CKeloStorage& device) {
  device.SetClass(format::SectionClass(format::device::kSection));
  Child(device, "0000.Information", format::information::kSection);
  CKeloStorage sensors = Child(device, "0200.Sensors", format::sensors::kSection);
  const char* names[] = {"Chamber temperature", "Chamber pressure", "Steam temperature", "Pressure"};
  const ULONG units[] = {0, 1, 0, 3};
  // names and units are read with the index of kSensors, so all three must keep the same order and
  // length.
  for (std::size_t i = 0; i < std::size(kSensors); ++i) {
    CKeloStorage sensor = Child(sensors, kSensors[i].name, sensor::kSection);
    format::Store(sensor.GetProperty(sensor::kChannelClass.id), sensor::kChannelClass,
                  "{7B7A5953-53FF-4547-AFE9-8E799370AC24}", false, true);
    format::Store(sensor.GetProperty(sensor::kSampleSize.id), sensor::kSampleSize, 4, false, true);
    format::Store(sensor.GetProperty(sensor::kDisplayName.id), sensor::kDisplayName, names[i], false, true);
    format::Store(sensor.GetProperty(sensor::kUnit.id), sensor::kUnit, units[i], false, true);
    // Undoes the parser's scaling, which stores ten times the printed number: 101.3 is kept as
    // 1013 and shown as 1013 * 0.1 = 101.3.
    format::Store(sensor.GetProperty(sensor::kFactor.id), sensor::kFactor, 0.1, false, true);
    format::Store(sensor.GetProperty(sensor::kDivisor.id), sensor::kDivisor, 0.0, false, true);
    format::Store(sensor.GetProperty(sensor::kOffset.id), sensor::kOffset, 0.0, false, true);
  }
}

// The caller owns the array and frees it with VariantClear. An empty string gives an array of no
// elements, which still differs from the VT_EMPTY value that Tick sends.
VARIANT Bytes(const std::string& bytes) {
  VARIANT v;
  VariantInit(&v);
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
  if (!bytes.empty()) {
    void* data = nullptr;
    SafeArrayAccessData(array, &data);
    std::copy(bytes.begin(), bytes.end(), static_cast<char*>(data));
    SafeArrayUnaccessData(array);
  }
  v.vt = VT_ARRAY | VT_UI1;
  v.parray = array;
  return v;
}

}  // namespace

CEdgeHost::CEdgeHost(std::string folder) : folder_(std::move(folder)) {
  database_ = CKeloStorage::CreateTemporary(kTemporary);
  CKeloStorage devices = database_.CreateStorage("Devices");
  device_ = devices.CreateStorage("Device");
  DescribeDevice(device_);
  format::Store(device_.GetProperty(format::device::kDeviceGuid.id), format::device::kDeviceGuid, testing::kDeviceGuid,
                false, true);
  format::Store(Information(device_).GetProperty(format::information::kLinkState.id), format::information::kLinkState,
                kelo::parsers::kLinkDisconnected, false, true);
  CKeloStorage counters = Child(device_, format::counters::kStorageName, format::counters::kSection);
  Child(counters, format::counters::kTotalRunTime, format::counters::kEntry);
  Child(counters, format::counters::kCycles, format::counters::kEntry);
}

CEdgeHost::~CEdgeHost() { Detach(); }

// Callers pass the pointer of a temporary, as ReplayEdge does, so the reference taken here keeps
// the parser alive. The sink is connected before the device storage is handed over, so the host
// already listens by then.
HRESULT CEdgeHost::Attach(IParser* parser) {
  parser_ = parser;
  CComPtr<IConnectionPointContainer> container;
  if (FAILED(parser->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container)))) {
    return E_FAIL;
  }
  CComPtr<IConnectionPoint> point;
  if (FAILED(container->FindConnectionPoint(DIID__IParserEvents, &point))) return E_FAIL;
  CComPtr<CRecordSink> sink = MakeComObject<CRecordSink>(this);
  sink_ = static_cast<IUnknown*>(static_cast<IDispatch*>(sink.Get()));
  if (FAILED(point->Advise(sink_.Get(), &cookie_))) return E_FAIL;
  return parser->DescribeDevice(device_.GetDispatch());
}

void CEdgeHost::Detach() {
  // The sink must lose its host before the parser is released, so that a request for a record
  // during the release leaves the host untouched. The casts go back the way Attach came.
  if (sink_) static_cast<CRecordSink*>(static_cast<IDispatch*>(sink_.Get()))->Detach();
  sink_ = nullptr;
  parser_ = nullptr;  // ends a cycle still open
}

HRESULT CEdgeHost::Feed(const std::string& bytes) {
  VARIANT data = Bytes(bytes);
  HRESULT hr = parser_->PutData(clock_.TimeStamp(), data, nullptr);
  VariantClear(&data);
  return hr;
}

// Carries no bytes, just the clock's time, so a test can advance the clock and let the parser
// notice the silence.
HRESULT CEdgeHost::Tick() {
  VARIANT empty;
  VariantInit(&empty);
  return parser_->PutData(clock_.TimeStamp(), empty, nullptr);
}

ULONG CEdgeHost::GetLinkState() const {
  return format::Read(Information(device_), format::information::kLinkState);
}

void CEdgeHost::SetLastCycle(ULONG cycle) const {
  format::Store(Information(device_).GetProperty(format::information::kCycleCounter.id),
                format::information::kCycleCounter, cycle, false, true);
}

// Swaps the pointer behind storage for the new record. If no valid storage comes about, the
// pointer keeps what it held.
void CEdgeHost::OnNewRecord(IDispatch** storage) {
  CKeloStorage record;
  if (folder_.empty()) {
    record = CKeloStorage::CreateTemporary(kTemporary);
  } else {
    std::string path = folder_ + "/record" + std::to_string(files_.size()) + ".vsf";
    record = CKeloStorage::CreateFile(path.c_str(), kSingleWriter);
    files_.push_back(path);
  }
  if (!record.IsValid()) return;
  record.SetClass(kRecordClass);
  CKeloStorage device = record.CreateStorage("Device");
  DescribeDevice(device);
  // Runs after the description is written, so it can alter sensors that already exist, such as
  // planting a storage inside Sensor01.
  if (prepare_record_) prepare_record_(device);
  records_.push_back(record);
  IDispatch* dispatch = record.GetDispatch();
  // The caller gets a reference of its own, apart from the handle kept in records_; the one it
  // passed in is released in exchange.
  dispatch->AddRef();
  if (*storage != nullptr) (*storage)->Release();
  *storage = dispatch;
}

CComPtr<IParser> MakeEdgeParser() {
  CComPtr<shell::ParserObject<EdgeFamily>> object = MakeComObject<shell::ParserObject<EdgeFamily>>();
  CComPtr<IParser> parser;
  if (object) object->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&parser));
  return parser;
}

std::vector<std::string> ReplayEdge(const std::string& printout, std::size_t split) {
  CEdgeHost host;
  host.Attach(MakeEdgeParser().Get());
  // Has to be asked first: npos - 1 also exceeds the size of any printout and would be fed whole
  // by the next test.
  if (split == kByteByByte) {
    for (char c : printout) host.Feed(std::string(1, c));
  } else if (split == kWhole || split >= printout.size()) {
    host.Feed(printout);
  } else {
    host.Feed(printout.substr(0, split));
    host.Feed(printout.substr(split));
  }
  host.Tick();
  host.Detach();
  std::vector<std::string> dumps;
  for (const CKeloStorage& record : host.Records()) dumps.push_back(kelo::parsers::testing::DumpStorage(record));
  return dumps;
}

}  // namespace kelo::parsers::edge::testing
