#include "parsers/tuttnauer_edge/tests/edge_host.h"

#include <algorithm>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "corelib/storage_client/kelo_property.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/record_layout.h"
#include "parsers/tuttnauer_edge/com_parser_tuttnauer_edge.h"
#include "parsers/tuttnauer_edge/edge_ids.h"

namespace kelo::parsers::edge::testing {
namespace {

using namespace kelo::parsers::layout;
constexpr ULONG kTemporary = 1;
constexpr ULONG kSingleWriter = 1;
constexpr const char* kSensorClass = "{7CFCA577-7341-48DF-8BAC-417B4310A6C4}";
constexpr const char* kCounterClass = "{4235DF1F-5348-48FE-8073-DF9408DF41EC}";

class CRecordSink final : public ComObject<IDispatch> {
 public:
  explicit CRecordSink(CEdgeHost* host) : m_host(host) {}
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    if (id != DISPID_PARSER_EVENTS_ON_NEW_RECORD || m_host == nullptr) return S_OK;
    if (params == nullptr || params->cArgs != 1 || params->rgvarg[0].vt != (VT_BYREF | VT_DISPATCH)) {
      return DISP_E_BADPARAMCOUNT;
    }
    m_host->OnNewRecord(params->rgvarg[0].ppdispVal);
    return S_OK;
  }
  void Detach() { m_host = nullptr; }

 protected:
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == DIID__IParserEvents ? static_cast<IDispatch*>(this) : nullptr;
  }

 private:
  CEdgeHost* m_host;
};

CKeloStorage Child(const CKeloStorage& parent, const char* name, const char* classId) {
  CKeloStorage child = parent.CreateStorage(name);
  child.SetClass(classId);
  return child;
}

// What the device object copies into every record: its information section
// and its four sensors (raw tenths, 4 bytes a sample).
void DescribeDevice(const CKeloStorage& device) {
  device.SetClass(DeviceClass());
  Child(device, "0000.Information", ClassOf(RecordSection::DeviceInformation));
  CKeloStorage sensors = Child(device, "0200.Sensors", ClassOf(RecordSection::Sensors));
  const char* names[] = {"Chamber temperature", "Chamber pressure", "Steam temperature", "Pressure"};
  const ULONG units[] = {0, 1, 0, 3};
  for (std::size_t i = 0; i < std::size(kSensors); ++i) {
    CKeloStorage sensor = Child(sensors, kSensors[i].storageName, kSensorClass);
    sensor.GetProperty(sensor::kChannelClass).SetValueString("{7B7A5953-53FF-4547-AFE9-8E799370AC24}", false, true);
    sensor.GetProperty(sensor::kSampleSize).SetValueLong(4, false, true);
    sensor.GetProperty(sensor::kDisplayName).SetValueString(names[i], false, true);
    sensor.GetProperty(sensor::kUnit).SetValueULong(units[i], false, true);
    sensor.GetProperty(sensor::kFactor).SetValueDouble(0.1, VT_R8, false, true);
    sensor.GetProperty(sensor::kDivisor).SetValueDouble(0.0, VT_R8, false, true);
    sensor.GetProperty(sensor::kOffset).SetValueDouble(0.0, VT_R8, false, true);
  }
}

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

CEdgeHost::CEdgeHost(std::string folder) : m_folder(std::move(folder)) {
  m_database = CKeloStorage::CreateTemporary(kTemporary);
  CKeloStorage devices = m_database.CreateStorage("Devices");
  m_device = devices.CreateStorage("Device");
  DescribeDevice(m_device);
  m_device.GetProperty(layout::kDeviceGuid).SetValueString(testing::kDeviceGuid, false, true);
  m_device.GetStorage(ClassOf(RecordSection::DeviceInformation))
      .GetProperty(information::kUnitLinkState)
      .SetValueULong(kelo::parsers::kLinkDisconnected, false, true);
  CKeloStorage counters = Child(m_device, "Counters", ClassOf(RecordSection::Counters));
  Child(counters, kCounterTotalRunTime, kCounterClass);
  Child(counters, kCounterCycles, kCounterClass);
}

CEdgeHost::~CEdgeHost() { Detach(); }

HRESULT CEdgeHost::Attach(IParser* parser) {
  m_parser = parser;
  CComPtr<IConnectionPointContainer> container;
  if (FAILED(parser->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container)))) {
    return E_FAIL;
  }
  CComPtr<IConnectionPoint> point;
  if (FAILED(container->FindConnectionPoint(DIID__IParserEvents, &point))) return E_FAIL;
  CComPtr<CRecordSink> sink = MakeComObject<CRecordSink>(this);
  m_sink = static_cast<IUnknown*>(static_cast<IDispatch*>(sink.Get()));
  if (FAILED(point->Advise(m_sink.Get(), &m_cookie))) return E_FAIL;
  return parser->DescribeDevice(m_device.GetDispatch());
}

void CEdgeHost::Detach() {
  if (m_sink) static_cast<CRecordSink*>(static_cast<IDispatch*>(m_sink.Get()))->Detach();
  m_sink = nullptr;
  m_parser = nullptr;  // ends a cycle still open
}

HRESULT CEdgeHost::Feed(const std::string& bytes) {
  VARIANT data = Bytes(bytes);
  HRESULT hr = m_parser->PutData(m_clock.TimeStamp(), data, nullptr);
  VariantClear(&data);
  return hr;
}

HRESULT CEdgeHost::Tick() {
  VARIANT empty;
  VariantInit(&empty);
  return m_parser->PutData(m_clock.TimeStamp(), empty, nullptr);
}

ULONG CEdgeHost::GetLinkState() const {
  CKeloProperty p = m_device.GetStorage(ClassOf(RecordSection::DeviceInformation)).GetProperty(information::kUnitLinkState);
  return p.HasValue() ? p.GetValueULong() : kelo::parsers::kLinkMissing;
}

void CEdgeHost::SetLastCycle(ULONG cycle) const {
  m_device.GetStorage(ClassOf(RecordSection::DeviceInformation))
      .GetProperty(information::kCycleCounter)
      .SetValueULong(cycle, false, true);
}

void CEdgeHost::OnNewRecord(IDispatch** storage) {
  CKeloStorage record;
  if (m_folder.empty()) {
    record = CKeloStorage::CreateTemporary(kTemporary);
  } else {
    std::string path = m_folder + "/record" + std::to_string(m_files.size()) + ".vsf";
    record = CKeloStorage::CreateFile(path.c_str(), kSingleWriter);
    m_files.push_back(path);
  }
  if (!record.IsValid()) return;
  record.SetClass(kRecordClass);
  DescribeDevice(record.CreateStorage("Device"));
  m_records.push_back(record);
  IDispatch* dispatch = record.GetDispatch();
  dispatch->AddRef();
  if (*storage != nullptr) (*storage)->Release();
  *storage = dispatch;
}

CComPtr<IParser> MakeEdgeParser() {
  CComPtr<CComParserTuttnauerEdgeObject> object = MakeComObject<CComParserTuttnauerEdgeObject>();
  CComPtr<IParser> parser;
  if (object) object->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&parser));
  return parser;
}

std::vector<std::string> ReplayEdge(const std::string& printout, std::size_t split) {
  CEdgeHost host;
  host.Attach(MakeEdgeParser().Get());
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
