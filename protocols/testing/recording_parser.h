// A parser that keeps what the transport hands it: every byte-array PutData
// is one record, every other PutData a tick.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/contracts/parser_interfaces.h"
#include "protocols/testing/dialogue.h"

namespace kelo::protocol_testing {

class RecordingParser : public ComObject<kelo::parsers::IParser> {
 public:
  std::vector<Bytes> Records();
  // True once at least count records have come.
  bool WaitForRecords(size_t count, std::chrono::milliseconds timeout);
  int Ticks();

  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT DescribeDevice(IDispatch*) override { return S_OK; }
  HRESULT WriteParserInfo(IDispatch*) override { return S_OK; }
  HRESULT PutData(VARIANT time, VARIANT data, IUnknown* host) override;
  HRESULT Reset() override { return S_OK; }
  HRESULT put_Options(LONG) override { return S_OK; }
  HRESULT get_Options(LONG*) override { return S_OK; }
  HRESULT Request(IUnknown*, VARIANT, VARIANT, VARIANT*) override { return S_OK; }

 private:
  std::mutex lock_;
  std::condition_variable arrived_;
  std::vector<Bytes> records_;
  int ticks_ = 0;
};

}  // namespace kelo::protocol_testing
