// CSinkRecordWritten: hears, on a new record's storage, the parser's word
// on whether the cycle's record was written whole (parsers/framework/
// record_written.h), and tells it once to its handler. The devices sink
// puts one on each record it makes.
//
// Ownership: the record's storage holds the sink while it lives, and the
// sink holds nothing of the storage, so a record closes as soon as its
// last user lets go, heard or not. The handler must not need more than
// what outlives the records (the window side).
//
// Thread safety: the word comes on the device's thread; the handler runs
// there, once.
#pragma once

#include <atomic>
#include <functional>
#include <utility>

#include "platform/com/com_object.h"
#include "platform/oleaut/dispatch.h"

namespace kelo::app {

class CSinkRecordWritten : public ComObject<IDispatch> {
 public:
  using Handler = std::function<void(bool whole)>;

  // Puts a sink with the handler on the storage; false when the storage
  // raises no change events.
  static bool Watch(IUnknown* storage, Handler handler);

  explicit CSinkRecordWritten(Handler handler) : handler_(std::move(handler)) {}

  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID riid, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override;

 protected:
  void* QueryInterfaceExtra(REFIID riid) override;

 private:
  const Handler handler_;
  std::atomic<bool> heard_{false};
};

}  // namespace kelo::app
