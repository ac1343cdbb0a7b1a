// The test parser: a line protocol small enough to drive every road of the
// device object. See test_plugins.h.
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "platform/com/connection_point.h"
#include "platform/com/module.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/contracts/device_interfaces.h"
#include "record_format/device.h"
#include "record_format/process_data.h"
#include "devices/framework/tests/test_dispatch.h"
#include "devices/framework/testing/test_plugins.h"

namespace {

using kelo::parsers::DIID__IParserEvents;
using kelo::parsers::DISPID_PARSER_EVENTS_ON_NEW_RECORD;
using kelo::parsers::IParser;
using kelo::corelib::CKeloStorage;

namespace format = kelo::record_format;

constexpr const char* kClassParser = "{E3DB2C09-0199-44E3-AEE7-126BC577A304}";

// Anything but a non-null BSTR yields an empty string, so PutData then adds nothing to its buffer.
std::string TextOf(const VARIANT& data) {
  if (data.vt != VT_BSTR || data.bstrVal == nullptr) return {};
  return std::string(CString(data.bstrVal).GetString());
}

// Turns incoming text into records. PutData collects chunks and cuts them into lines, and Line
// acts on the first word: START asks the event sinks for a record, VALUE writes into it, END
// commits it. Between START and END the record is held in record_, and Data finds the part of it
// that receives the values.
class CComDeviceTestParser : public ComObject<IParser, kelo::com::ConnectionPointContainerImpl> {
 public:
  CComDeviceTestParser() { AddConnectionPoint(&events_); }
  ~CComDeviceTestParser() override { events_.DisconnectAll(); }

  KELO_TEST_NO_DISPATCH

  HRESULT DescribeDevice(IDispatch* storage) override {
    device_ = CKeloStorage(storage);
    return device_.IsValid() ? S_OK : E_FAIL;
  }
  HRESULT WriteParserInfo(IDispatch* storage) override {
    CKeloStorage device(storage);
    CKeloStorage section = device.CreateStorage("Parser");
    if (!section.IsValid() || !section.SetClass(kClassParser)) return E_FAIL;
    return section.CreateProperty(3).SetValueString(kTestParserText, false, true) ? S_OK : E_FAIL;
  }
  // Chunks need not end at a line break: "STA" followed by "RT 5\nVAL" runs the line "START 5" and
  // leaves "VAL" pending. The lock is held while Line fires the event, so a sink must not call
  // PutData from its handler, since the mutex is not recursive.
  HRESULT PutData(VARIANT, VARIANT data, IUnknown*) override {
    std::lock_guard lock(mutex_);
    pending_ += TextOf(data);
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      Line(line);
    }
    return S_OK;
  }
  HRESULT Reset() override { return S_OK; }
  HRESULT put_Options(LONG) override { return S_OK; }
  HRESULT get_Options(LONG* options) override {
    if (options) *options = 0;
    return S_OK;
  }
  // Echoes In, so a test sees that the request arrived.
  HRESULT Request(IUnknown*, VARIANT, VARIANT in, VARIANT* out) override {
    if (!out) return E_INVALIDARG;
    return VariantCopy(out, &in);
  }

 private:
  // The rest of the line loses its leading blanks but keeps inner ones, so "VALUE  a b" stores "a
  // b". A command without an argument leaves it empty, and an unknown first word is ignored.
  void Line(const std::string& line) {
    std::istringstream words(line);
    std::string word, rest;
    words >> word;
    std::getline(words >> std::ws, rest);
    if (word == "START") {
      // Lets go of a record that was never ended before asking for the next. It is dropped without
      // a Commit.
      record_ = CKeloStorage();
      IDispatch* answer = nullptr;
      FireOnNewRecord(&answer);
      record_ = CKeloStorage(answer);
      // The sink hands over a reference with its answer. It is given back only after record_ has
      // been built from the pointer.
      if (answer) answer->Release();
      CKeloStorage data = Data();
      std::ostringstream thread;
      // The thread id is stored in the record so that a test can tell on which thread the event
      // was raised.
      thread << std::this_thread::get_id();
      data.CreateProperty(kTestPropRecordNumber).SetValueString(rest.c_str(), false, true);
      data.CreateProperty(kTestPropRecordThread).SetValueString(thread.str().c_str(), false, true);
    } else if (word == "VALUE") {
      Data().CreateProperty(kTestPropRecordValue).SetValueString(rest.c_str(), false, true);
    } else if (word == "END") {
      record_.Commit();
      record_ = CKeloStorage();
    }
  }

  // The process data of the record's device copy, found by class.
  CKeloStorage Data() const {
    // Both lookups go by class, so the names of the sections do not matter. The process data
    // section is created on first use, but only below a valid device; otherwise the caller gets an
    // invalid storage.
    CKeloStorage device = record_.GetStorage(format::SectionClass(format::device::kSection));
    CKeloStorage data = device.GetStorage(format::SectionClass(format::process_data::kSection));
    if (!data.IsValid() && device.IsValid()) {
      data = device.CreateStorage(format::SectionName(format::process_data::kSection));
      data.SetClass(format::SectionClass(format::process_data::kSection));
    }
    return data;
  }

  // The sink answers through a by-reference dispatch argument that points at the caller's
  // variable. Sinks are called in turn with the same variable, so a later one can replace an
  // earlier answer. With no usable sink the answer stays null.
  void FireOnNewRecord(IDispatch** answer) {
    for (const CComPtr<IUnknown>& sink : events_.Sinks()) {
      CComPtr<IDispatch> dispatch;
      if (!sink || FAILED(sink->QueryInterface(IDispatch::kIid, reinterpret_cast<void**>(&dispatch)))) continue;
      VARIANT argument;
      VariantInit(&argument);
      argument.vt = VT_BYREF | VT_DISPATCH;
      argument.ppdispVal = answer;
      DISPPARAMS params{&argument, nullptr, 1, 0};
      dispatch->Invoke(DISPID_PARSER_EVENTS_ON_NEW_RECORD, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                       nullptr, nullptr, nullptr);
    }
  }

  kelo::com::ConnectionPoint events_{this, DIID__IParserEvents};
  // Guards pending_ and, because PutData calls Line under the lock, record_ as well.
  std::mutex mutex_;
  std::string pending_;
  CKeloStorage device_;
  CKeloStorage record_;
};

constexpr kelo::com::ClassInfo kClasses[] = {{
    .clsid = CLSID_DeviceTestParser,
    .prog_id = "Kelo.Test.DeviceParser.1",
    .version_independent_prog_id = "Kelo.Test.DeviceParser",
    .description = "Kelo Test Device Parser Class",
    .programmable = false,
    .create = kelo::com::CreateComponent<CComDeviceTestParser>,
}};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
