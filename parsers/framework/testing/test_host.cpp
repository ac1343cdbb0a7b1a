/*
 * Runs a parser in a test without a device or a real transport. Attach connects an event sink and
 * hands over the device description; Feed and Tick then pass bytes, or an empty value, with the
 * time of the test clock. When the parser asks for a record, the sink calls OnNewRecord, which
 * creates the storage and keeps a handle to it. Replay makes one such run over a fixture and dumps
 * every record as text once the parser is released, so that runs with differently split bytes can
 * be compared as strings.
 */
#include "parsers/framework/testing/test_host.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/contracts/transport_interfaces.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "record_format/device.h"
#include "record_format/device_information.h"
#include "parsers/framework/parser_ids.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::testing {

using kelo::storage::IKeloStorageEnumerator;
using kelo::storage::IKeloStreamEnumerator;
using kelo::transports::ICommunication;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

namespace format = kelo::record_format;

constexpr ULONG kTemporary = 1;
constexpr ULONG kSingleWriter = 1;

std::string Ansi(BSTR text) {
  if (text == nullptr) return {};
  return kelo::text::FromUtf16(std::u16string_view(text, SysStringLen(text)));
}

// The caller owns the array and clears it. An empty string gives an array of no elements, which
// differs from the VT_EMPTY that Tick sends; VT_EMPTY comes back here only when the array could
// not be made.
VARIANT Bytes(const std::string& bytes) {
  VARIANT v;
  VariantInit(&v);
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
  if (array == nullptr) return v;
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

// Holds the host by a plain pointer, without a reference; CTestHost::Detach, which its destructor
// also calls, cuts that link before the host goes away.
class CEventSink final : public ComObject<IDispatch> {
 public:
  explicit CEventSink(CTestHost* host) : m_host(host) {}
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    if (id != DISPID_PARSER_EVENTS_ON_NEW_RECORD) return S_OK;
    // The record travels back through the argument itself, so it has to be a by-reference
    // IDispatch pointer that OnNewRecord can fill. Other events are accepted above without a look
    // at their arguments.
    if (params == nullptr || params->cArgs != 1 || params->rgvarg[0].vt != (VT_BYREF | VT_DISPATCH)) {
      return DISP_E_BADPARAMCOUNT;
    }
    m_host->OnNewRecord(params->rgvarg[0].ppdispVal);
    return S_OK;
  }
  void Detach() { m_host = nullptr; }

 protected:
  // A dispinterface is called through IDispatch::Invoke, so the sink's IDispatch pointer also
  // serves for the id of the event interface.
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == DIID__IParserEvents ? static_cast<IDispatch*>(this) : nullptr;
  }

 private:
  CTestHost* m_host;
};

}  // namespace

// Keeps what the parser sends instead of sending it. Send and Control share one list, which
// preserves their order among each other; of a Control call only the hint is kept.
class CTestTransport final : public ComObject<ICommunication> {
 public:
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT put_Options(LONG) override { return S_OK; }
  HRESULT get_Options(LONG* o) override {
    if (o) *o = 0x400;
    return S_OK;
  }
  HRESULT SetStream(IUnknown*) override { return S_OK; }
  HRESULT Start() override { return S_OK; }
  HRESULT Stop() override { return S_OK; }
  HRESULT Send(VARIANT Data) override {
    sent.push_back({SentItem::kSend, CComVariant(Data)});
    return S_OK;
  }
  HRESULT SetParser(IUnknown*) override { return S_OK; }
  HRESULT GetParser(IUnknown** p) override {
    if (p) *p = nullptr;
    return E_NOTIMPL;
  }
  HRESULT Configure(IDispatch*) override { return S_OK; }
  HRESULT WriteParameters(IDispatch*) override { return S_OK; }
  HRESULT Control(VARIANT Hint, VARIANT, VARIANT*) override {
    sent.push_back({SentItem::kControl, CComVariant(Hint)});
    return S_OK;
  }
  HRESULT Reserved1(IDispatch*) override { return E_NOTIMPL; }
  HRESULT Reserved2(IDispatch*) override { return E_NOTIMPL; }

  std::vector<SentItem> sent;
};

// The time in hundredths of a second, rounded down: 1239 ms on the clock give 123.
VARIANT CTestClock::TimeStamp() const {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DECIMAL;
  v.decVal.Lo64 = clock_.MonotonicMilliseconds() / 10;
  // decVal overlaps the whole VARIANT and its first word lies on vt, so the type is set again once
  // the decimal is filled.
  v.vt = VT_DECIMAL;
  return v;
}

CTestHost::CTestHost() : transport_(MakeComObject<CTestTransport>()) {
  m_device = CKeloStorage::CreateTemporary(kTemporary);
  if (!m_device.IsValid()) return;
  m_device.SetClass(format::SectionClass(format::device::kSection));
  CKeloStorage information = m_device.CreateStorage("0000.Information");
  // Information() looks the section up by this class and not by its name, so the class must be set
  // before SetLinkState below.
  information.SetClass(format::SectionClass(format::information::kSection));
  SetLinkState(kLinkDisconnected);
}

CTestHost::~CTestHost() { Detach(); }

CKeloStorage CTestHost::Information() const {
  return m_device.GetStorage(format::SectionClass(format::information::kSection));
}

void CTestHost::SetLinkState(ULONG value) {
  Information().CreateProperty(format::information::kLinkState.id).SetValueULong(value, false, true);
}

ULONG CTestHost::GetLinkState() const {
  CKeloProperty p = Information().GetProperty(format::information::kLinkState.id);
  return p.HasValue() ? p.GetValueULong() : kLinkMissing;
}

void CTestHost::SetWaitTime(LONG seconds) {
  Information().CreateProperty(format::information::kWaitTime.id).SetValueLong(seconds, false, true);
}

void CTestHost::SetParserFlags(ULONG flags) {
  CKeloStorage parser = m_device.GetOrCreateStorage(kClassParserSection, kNameParserSection);
  parser.CreateProperty(kPropertyParserFlags).SetValueULong(flags, false, true);
}

// Serves one parser at a time: the one before is let go first, even when the new one is null. A
// failure further down leaves parser_ set until the next Detach.
HRESULT CTestHost::Attach(IParser* parser) {
  Detach();
  if (parser == nullptr) return E_INVALIDARG;
  parser_ = parser;
  CComPtr<IConnectionPointContainer> container;
  if (FAILED(parser->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container)))) {
    return E_FAIL;
  }
  CComPtr<IConnectionPoint> point;
  if (FAILED(container->FindConnectionPoint(DIID__IParserEvents, &point))) return E_FAIL;
  CComPtr<CEventSink> sink = MakeComObject<CEventSink>(this);
  // sink_ holds the reference that keeps the sink alive, while m_sinkObject is only a plain
  // pointer for calling its Detach. The two are set and reset together.
  m_sinkObject = sink.Get();
  sink_ = static_cast<IUnknown*>(static_cast<IDispatch*>(sink.Get()));
  // Advise comes before DescribeDevice, so that events the parser raises while it reads the
  // description already reach the host.
  if (FAILED(point->Advise(sink_.Get(), &cookie_))) return E_FAIL;
  return parser->DescribeDevice(m_device.GetDispatch());
}

// Can be called repeatedly, as a cookie of 0 means that nothing is advised. The members are reset
// last because Unadvise needs both the parser and the cookie.
void CTestHost::Detach() {
  if (parser_ && cookie_ != 0) {
    CComPtr<IConnectionPointContainer> container;
    if (SUCCEEDED(parser_->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container)))) {
      CComPtr<IConnectionPoint> point;
      if (SUCCEEDED(container->FindConnectionPoint(DIID__IParserEvents, &point))) point->Unadvise(cookie_);
    }
  }
  // Done while sink_ still holds its reference, since releasing that one may destroy the sink.
  if (m_sinkObject != nullptr) static_cast<CEventSink*>(m_sinkObject)->Detach();
  m_sinkObject = nullptr;
  cookie_ = 0;
  sink_ = nullptr;
  parser_ = nullptr;
}

IUnknown* CTestHost::Transport() const { return static_cast<ICommunication*>(transport_.Get()); }

const std::vector<SentItem>& CTestHost::Sent() const { return transport_->sent; }

HRESULT CTestHost::Feed(const std::string& bytes) {
  if (!parser_) return E_FAIL;
  VARIANT data = Bytes(bytes);
  HRESULT hr = parser_->PutData(clock_.TimeStamp(), data, Transport());
  // The array stays the host's own and is freed as soon as PutData returns.
  VariantClear(&data);
  return hr;
}

// Lets the parser see that the clock has moved without giving it any bytes; Replay does this after
// each piece.
HRESULT CTestHost::Tick() {
  if (!parser_) return E_FAIL;
  VARIANT empty;
  VariantInit(&empty);
  return parser_->PutData(clock_.TimeStamp(), empty, Transport());
}

HRESULT CTestHost::RequestEnd() {
  if (!parser_) return E_FAIL;
  CComVariant hint;
  hint.vt = VT_I4;
  hint.lVal = kHintEndCycle;
  return parser_->Request(Transport(), hint, CComVariant(), nullptr);
}

// Types 1 to 3 pick a folder, so 2 gives /tmp/kelo-parser-test/backup; for other types the value
// is empty.
CComVariant CTestHost::OnGetFolder(ULONG type) const {
  if (type < 1 || type > 3) return CComVariant();
  static const char* const kFolders[] = {"trace", "backup", "markers"};
  return CComVariant((std::string("/tmp/kelo-parser-test/") + kFolders[type - 1]).c_str());
}

void CTestHost::OnNewRecord(IDispatch** storage) {
  // Counted before the refusal, so refused requests show up in the count too. A refusal leaves the
  // caller's pointer as it was.
  ++m_recordRequests;
  if (storage == nullptr || m_refuse) return;
  // The record as the device object hands it over: its description of the
  // device copied in.
  CKeloStorage record;
  if (folder_.empty()) {
    record = CKeloStorage::CreateTemporary(kTemporary);
  } else {
    // Numbered by the files made so far: record0.vsf, then record1.vsf. A file that could not be
    // created is not counted, and its number is used again.
    std::string path = folder_ + "/record" + std::to_string(m_files.size()) + ".vsf";
    record = CKeloStorage::CreateFile(path.c_str(), kSingleWriter);
    if (record.IsValid()) m_files.push_back(path);
  }
  if (!record.IsValid()) return;
  record.SetClass("{9F9703FC-BE65-4876-BC96-1B6E38B83508}");
  CKeloStorage device = record.CreateStorage("Device");
  device.SetClass(format::SectionClass(format::device::kSection));
  CKeloStorage information = device.CreateStorage("0000.Information");
  information.SetClass(format::SectionClass(format::information::kSection));
  if (m_prepare) m_prepare(device);
  // The host keeps its own handle, which lets Replay dump the record after the parser has gone.
  m_records.push_back(record);
  IDispatch* dispatch = record.GetDispatch();
  // The caller gets a reference of its own, and an object already in its pointer is released
  // before it is replaced.
  dispatch->AddRef();
  if (*storage != nullptr) (*storage)->Release();
  *storage = dispatch;
}

namespace {

// The flag must match the enumerator, because the pointer is cast by it without a check. Sorting
// makes the result independent of the order of enumeration.
std::vector<std::string> Names(IDispatch* enumerator_object, bool streams) {
  std::vector<std::string> names;
  if (enumerator_object == nullptr) return names;
  BSTR name = nullptr;
  auto next = [&](bool first) -> bool {
    HRESULT hr;
    if (streams) {
      auto* e = static_cast<IKeloStreamEnumerator*>(enumerator_object);
      hr = first ? e->GetFirst(&name) : e->GetNext(&name);
    } else {
      auto* e = static_cast<IKeloStorageEnumerator*>(enumerator_object);
      hr = first ? e->GetFirst(&name) : e->GetNext(&name);
    }
    return hr == S_OK && name != nullptr;
  };
  for (bool ok = next(true); ok; ok = next(false)) {
    names.push_back(Ansi(name));
    SysFreeString(name);
    // Reset so that a call which sets no name ends the loop rather than giving the freed string
    // again.
    name = nullptr;
    // Ends the loop at 100001 names, so that an enumerator without an end cannot hang a test.
    if (names.size() > 100000) break;
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Escape(const std::string& bytes) {
  std::string out;
  // Unsigned, because a byte such as 0xE4 would otherwise be negative, fall under the printable
  // range and be printed as FFFFFFE4. Control characters are escaped too, so a line feed becomes
  // \x0A and each dumped value stays on one line; RecordTextLines relies on that.
  for (unsigned char c : bytes) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof(hex), "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string ValueText(const VARIANT& value) {
  CComVariant text;
  if (value.vt == VT_EMPTY) return "(empty)";
  // The locale is fixed so that the text does not depend on the machine's settings. A value
  // without a text form is told apart only by the type that Dump prints beside it.
  if (FAILED(VariantChangeTypeEx(&text, &value, 0x409, 0, VT_BSTR))) return "(no text)";
  return Escape(Ansi(text.bstrVal));
}

void Dump(const CKeloStorage& storage, int depth, std::ostringstream& out) {
  std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  for (ULONG id : storage.GetAllPropertyIds()) {
    CKeloProperty property = storage.GetProperty(id);
    CComVariant value = property.GetValue();
    out << indent << "property " << id << " vt " << value.vt << " = " << ValueText(value) << "\n";
  }
  CComPtr<IKeloStreamEnumerator> streams = storage.GetStreamEnumerator();
  for (const std::string& name : Names(streams.Get(), true)) {
    CKeloStream stream = storage.GetStream(name.c_str());
    std::string bytes(stream.GetSize(), '\0');
    ULONG read = 0;
    if (!bytes.empty()) stream.Read(bytes.data(), static_cast<ULONG>(bytes.size()), 0, &read);
    // Cut to what was really read, so that a short read does not show up as trailing zero bytes.
    bytes.resize(read);
    out << indent << "stream \"" << Escape(name) << "\" " << bytes.size() << " bytes: " << Escape(bytes) << "\n";
  }
  CComPtr<IKeloStorageEnumerator> children = storage.GetStorageEnumerator();
  for (const std::string& name : Names(children.Get(), false)) {
    CKeloStorage child = storage.GetStorage(name.c_str());
    out << indent << "storage \"" << Escape(name) << "\" class " << child.GetClass().GetString() << "\n";
    Dump(child, depth + 1, out);
  }
}

}  // namespace

std::string DumpStorage(const CKeloStorage& storage) {
  std::ostringstream out;
  if (!storage.IsValid()) return "(no storage)\n";
  out << "class " << storage.GetClass().GetString() << "\n";
  Dump(storage, 1, out);
  return out.str();
}

// The preparers are set before Attach because that is where the parser gets the device
// description. When the parser cannot be made or attached, the result has no records. For
// kSplitAt, split may be at most the fixture's size, since substr throws beyond it.
ReplayResult Replay(const ParserFactory& factory, const std::string& fixture, ReplayMode mode, std::size_t split,
                    ULONGLONG tickMs, ULONGLONG finishMs, const RecordPreparer& prepare, const DevicePreparer& device) {
  ReplayResult result;
  CTestHost host;
  host.SetRecordPreparer(prepare);
  if (device) device(host);
  CComPtr<IParser> parser = factory();
  if (!parser || FAILED(host.Attach(parser.Get()))) return result;
  // Time passes per piece, not per byte: with tickMs 10, a fixture of 1000 bytes takes 10 ms
  // whole, 20 ms split in two and 10 seconds byte by byte.
  auto feed = [&](const std::string& piece) {
    host.Feed(piece);
    host.Clock().Advance(tickMs);
    host.Tick();
  };
  switch (mode) {
    case ReplayMode::kWhole:
      feed(fixture);
      break;
    case ReplayMode::kByteByByte:
      for (char c : fixture) feed(std::string(1, c));
      break;
    case ReplayMode::kSplitAt:
      feed(fixture.substr(0, split));
      feed(fixture.substr(split));
      break;
  }
  if (finishMs != 0) {
    host.Clock().Advance(finishMs);
    host.Tick();
  }
  // Read while the parser is still attached, so it does not show what releasing the parser
  // changes.
  result.linkState = host.GetLinkState();
  host.Detach();
  parser = nullptr;  // ends a cycle still open
  for (const CKeloStorage& record : host.Records()) result.records.push_back(DumpStorage(record));
  return result;
}

// Returns the result of the whole fixture and puts the first deviation into difference. That
// string must be empty on entry, as text in it counts as a deviation already found.
ReplayResult ReplayAllWays(const ParserFactory& factory, const std::string& fixture, std::string* difference,
                           ULONGLONG finishMs, const RecordPreparer& prepare) {
  ReplayResult whole = Replay(factory, fixture, ReplayMode::kWhole, 0, 10, finishMs, prepare);
  auto compare = [&](const ReplayResult& other, const std::string& how) {
    if (difference == nullptr || !difference->empty()) return;
    if (other.records != whole.records || other.linkState != whole.linkState) {
      *difference = how + " gives other records than the whole fixture";
    }
  };
  compare(Replay(factory, fixture, ReplayMode::kByteByByte, 0, 10, finishMs, prepare), "byte by byte");
  for (std::size_t split : CutPositions(fixture)) {
    compare(Replay(factory, fixture, ReplayMode::kSplitAt, split, 10, finishMs, prepare), "split at " + std::to_string(split));
    if (difference != nullptr && !difference->empty()) break;
  }
  return whole;
}

// Gives the form in which Dump shows a UTF-16 text, low byte first, for searching a dump: "A"
// becomes A\x00.
std::string DumpedText(const std::string& ansi) {
  std::u16string wide = kelo::text::ToUtf16(ansi);
  std::string bytes;
  for (char16_t unit : wide) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return Escape(bytes);
}

// Binary mode keeps line ends as they are in the file. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFixture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The process id keeps test processes that run at the same time apart. Leftovers are removed first
// with errors ignored, while a folder that cannot be created throws.
CTestFolder::CTestFolder(const std::string& name)
    : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  std::filesystem::create_directories(path_);
}

CTestFolder::~CTestFolder() {
  // The overload with an error code is used because a destructor must not throw.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace kelo::parsers::testing
