// The test transport: feeds the lines of a text file to its parser from a
// reader thread of its own, as the real transports do. See test_plugins.h.
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "platform/contracts/transport_interfaces.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/connection_point.h"
#include "platform/com/module.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/contracts/device_interfaces.h"
#include "devices/framework/tests/test_dispatch.h"
#include "devices/framework/testing/test_plugins.h"

namespace {

using kelo::parsers::IParser;
using kelo::storage::sofNoCreate;
using kelo::transports::DIID__ICommunicationEvents;
using kelo::transports::ICommunication;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

constexpr const char* kClassConnection = "{30AD2539-6998-4344-A544-3F5748E35875}";
constexpr const char* kClassFileParameters = "{103D8F09-5D36-425C-9001-01F7BB27A9D5}";
constexpr ULONG kPropMainPath = 6;
constexpr ULONG kPropMask = 8;

// Plays a text file to a parser. Configure finds the parameters and SetParser sets the receiver,
// and both must come before Start, since Start counts into the parameters and the reader thread
// uses the parser at once. Run pushes the lines and then waits, and Stop ends that wait and joins
// the thread.
class CComDeviceTestTransport : public ComObject<ICommunication, kelo::com::ConnectionPointContainerImpl> {
 public:
  CComDeviceTestTransport() { AddConnectionPoint(&events_); }
  ~CComDeviceTestTransport() override {
    // The reader works on this object's members, and destroying a std::thread that is still
    // joinable terminates the process, so it must be joined first.
    Stop();
    events_.DisconnectAll();
  }

  KELO_TEST_NO_DISPATCH

  HRESULT put_Options(LONG) override { return S_OK; }
  HRESULT get_Options(LONG* options) override {
    if (options) *options = 0;
    return S_OK;
  }
  HRESULT SetStream(IUnknown*) override { return S_OK; }
  HRESULT Start() override {
    // Counted before the check for a running thread, so a repeated Start raises the number
    // although no second reader is created.
    Count(kTestPropStarts);
    std::lock_guard lock(mutex_);
    if (thread_.joinable()) return S_OK;
    // Reset before the thread exists; after an earlier Stop the flag is still true and the new
    // reader would not wait.
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
    return S_OK;
  }
  // The flag is set under the lock, but the join happens outside it: Run takes the same mutex
  // before waiting, so joining with it held would deadlock. Only a Stop that ended a reader is
  // counted, and a second one returns at once.
  HRESULT Stop() override {
    {
      std::lock_guard lock(mutex_);
      if (!thread_.joinable()) return S_OK;
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    Count(kTestPropStops);
    return S_OK;
  }
  HRESULT Send(VARIANT) override { return E_NOTIMPL; }
  // The old parser is dropped first. A null argument, or an object without the parser interface,
  // leaves parser_ null, and Run then reads no lines.
  HRESULT SetParser(IUnknown* parser) override {
    parser_ = nullptr;
    if (parser) parser->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&parser_));
    return S_OK;
  }
  HRESULT GetParser(IUnknown** parser) override {
    if (!parser) return E_INVALIDARG;
    *parser = parser_.Get();
    // The caller receives its own reference, as COM requires of returned interfaces.
    if (*parser) (*parser)->AddRef();
    return S_OK;
  }
  // Follows the two classes that WriteParameters sets, connection and then file parameters. If
  // either is absent the result is invalid and the call fails.
  HRESULT Configure(IDispatch* storage) override {
    parameters_ = CKeloStorage(storage).GetStorage(kClassConnection).GetStorage(kClassFileParameters);
    return parameters_.IsValid() ? S_OK : E_FAIL;
  }
  HRESULT WriteParameters(IDispatch* storage) override {
    CKeloStorage device(storage);
    CKeloStorage connection = device.CreateStorage("0200.Connection");
    if (!connection.IsValid() || !connection.SetClass(kClassConnection)) return E_FAIL;
    connection.CreateProperty(5).SetValueString(kTestTransportText, false, true);
    CKeloStorage parameters = connection.CreateStorage("Connection-Parameter");
    if (!parameters.IsValid() || !parameters.SetClass(kClassFileParameters)) return E_FAIL;
    parameters.CreateProperty(3).SetValueString("Test", false, true);
    parameters.CreateProperty(kPropMainPath).SetValueString("", false, false);
    parameters.CreateProperty(kPropMask).SetValueString("*.txt", false, false);
    return S_OK;
  }
  HRESULT Control(VARIANT, VARIANT, VARIANT*) override { return E_NOTIMPL; }
  HRESULT Reserved1(IDispatch*) override { return S_OK; }
  HRESULT Reserved2(IDispatch*) override { return S_OK; }

 private:
  void Count(ULONG id) {
    // The count is kept in the parameter storage and not in a member, so a test can read it from
    // there.
    CKeloProperty counter = parameters_.CreateProperty(id);
    counter.SetValueULong(counter.GetValueULong() + 1, false, true);
  }

  // A configured path is taken as it is. Otherwise a sink is asked for a folder, and "/tmp/a"
  // becomes "/tmp/a/data.txt". With no string answer the path is empty, the file does not open and
  // no line is sent.
  std::string DataPath() {
    CString path = parameters_.GetProperty(kPropMainPath, sofNoCreate).Build();
    if (!path.IsEmpty()) return path.GetString();
    CComVariant folder;
    AskFolder(1, &folder);
    if (folder.vt != VT_BSTR) return {};
    return std::string(CString(folder.bstrVal).GetString()) + "/data.txt";
  }

  void AskFolder(LONG type, VARIANT* folder) {
    for (const CComPtr<IUnknown>& sink : events_.Sinks()) {
      CComPtr<IDispatch> dispatch;
      if (!sink || FAILED(sink->QueryInterface(IDispatch::kIid, reinterpret_cast<void**>(&dispatch)))) continue;
      // Dispatch arguments are passed in reverse order: args[1] is the first parameter, the folder
      // type, and args[0] the second, through which the sink returns the folder.
      VARIANT args[2];
      VariantInit(&args[0]);
      VariantInit(&args[1]);
      args[0].vt = VT_BYREF | VT_VARIANT;
      args[0].pvarVal = folder;
      args[1].vt = VT_I4;
      args[1].lVal = type;
      DISPPARAMS params{args, nullptr, 2, 0};
      dispatch->Invoke(1, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
  }

  void Run() {
    std::ifstream file(DataPath());
    // The whole file goes to the parser before a stop is honoured, so a
    // test that stops knows that every line was handed on.
    for (std::string line; parser_ && std::getline(file, line);) {
      CComVariant time(static_cast<LONG>(0));
      CComVariant data;
      data.vt = VT_BSTR;
      // getline has removed the line break, and the parser acts only on complete lines, so it is
      // added again. SysAllocString makes a copy that the variant owns and frees at the end of
      // each round, while the temporary CComBSTR frees its own string.
      data.bstrVal = SysAllocString(CComBSTR((line + "\n").c_str()).m_str);
      parser_->PutData(time, data, static_cast<ICommunication*>(this));
    }
    std::unique_lock lock(mutex_);
    // The predicate covers a Stop that came while the file was still being read: the flag is then
    // already true and the wait ends at once, even though the notification has passed.
    wake_.wait(lock, [this] { return stop_; });
  }

  kelo::com::ConnectionPoint events_{this, DIID__ICommunicationEvents};
  CComPtr<IParser> parser_;
  CKeloStorage parameters_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

constexpr kelo::com::ClassInfo kClasses[] = {{
    .clsid = CLSID_DeviceTestTransport,
    .prog_id = "Kelo.Test.DeviceTransport.1",
    .version_independent_prog_id = "Kelo.Test.DeviceTransport",
    .description = "Kelo Test Device Transport Class",
    .programmable = false,
    .create = kelo::com::CreateComponent<CComDeviceTestTransport>,
}};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
