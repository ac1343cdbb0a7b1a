// CComParser: the base every parser class derives from. It owns the
// pipeline (parse data with filters and token assembly, the state engine,
// the store device over the device storage) and answers the IParser calls,
// which its COM object forwards. Its operations may raise what the pipeline
// raises; the COM object is the one wall that turns it into E_FAIL.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/oleaut/oleaut_types.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/states.h"
#include "parsers/framework/store_device.h"

struct IDispatch;
struct IUnknown;

namespace kelo::parsers {

// Where a parser raises its events: the COM object that carries its
// connection point.
class CParserEvents {
 public:
  virtual void FireOnNewRecord(IDispatch** storage) = 0;

 protected:
  ~CParserEvents() = default;
};

class CComParser {
 public:
  explicit CComParser(CParserEvents* events = nullptr);
  virtual ~CComParser();
  CComParser(const CComParser&) = delete;
  CComParser& operator=(const CComParser&) = delete;

  CStoreDevice* GetStoreDevice() const { return store_device_.get(); }
  CParseData* GetParseData() const { return parse_data_.Get(); }
  // Raises OnNewRecord; a sink may store a record storage in *storage.
  void FireOnNewRecord(IDispatch** storage);
  HRESULT DescribeDevice(IDispatch* storage);
  HRESULT WriteParserInfo(IDispatch* storage);
  HRESULT PutData(const VARIANT& time, const VARIANT& data, IUnknown* host);
  HRESULT Reset();
  HRESULT Request(IUnknown* host, const VARIANT& hint, const VARIANT& in, VARIANT* out);
  HRESULT WriteParserSection(const kelo::corelib::CKeloStorage& storage);
  // The parser's class id in registry form, with braces.
  virtual void GetClsidString(CString& out) const = 0;
  virtual bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) = 0;

  ULONGLONG GetTimeBase() const { return time_base_; }
  ULONG GetParserFlags() const;
  // The cycle counter the device information holds (its last cycle number);
  // -1 without a device store.
  LONG GetLastCycleNumber() const;
  // The device's model variant in its information, which some families
  // read as a word of options; -1 without a device store.
  LONG GetModelVariant() const;

  CComVariant GetParameter(const std::string& name) const;
  CComVariant& LookupParameter(const std::string& name) { return parameters_[name]; }
  void SetParameter(const std::string& name, const VARIANT& value) { parameters_[name] = CComVariant(value); }

  CStates* GetStates() const { return states_.Get(); }
  kelo::parsers::CParserLog& GetLog() { return log_; }

 protected:
  // Called by the constructors of the parser classes.
  void SetStates(CStates* states) { states_ = states; }
  void SetParseData(CParseData* data);

 private:
  // The bytes of one PutData, read where they lie in its array.
  HRESULT TakeBytes(std::span<const BYTE> bytes, IUnknown* host);
  HRESULT RunStates(IUnknown* host);
  // The log's message sink: the device message of the device information.
  bool WriteDeviceMessage(const std::string& text_utf8) const;

  CParserEvents* events_;
  std::unique_ptr<CStoreDevice> store_device_;
  kelo::corelib::CManagedObjectPtr<CParseData> parse_data_;
  kelo::corelib::CManagedObjectPtr<CStates> states_;
  ULONGLONG time_base_ = 0;
  std::map<std::string, CComVariant> parameters_;
  kelo::parsers::CParserLog log_;
};

}  // namespace kelo::parsers
