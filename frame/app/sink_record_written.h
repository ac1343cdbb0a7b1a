// CSinkRecordWritten: hears, on a new record's storage, the parser's word
// on whether the cycle's record was written whole (parsers/framework/
// record_written.h), and tells it once to its handler. The devices sink
// puts one on each record it makes.
//
// Ownership: Watch advises the sink without keeping the connection point
// (so Advise and Unadvise of the base are not used): the record's storage
// holds the sink while it lives, and the sink holds nothing of the
// storage, so a record closes as soon as its last user lets go, heard or
// not. The handler must need no more than what outlives the records (the
// window side).
//
// Thread safety: the word comes on the device's thread; the handler runs
// there, once.
#pragma once

#include <atomic>
#include <functional>

#include "frame/app/sink_base.h"

namespace kelo::app {

class CSinkRecordWritten : public CSinkBase {
 public:
  using Handler = std::function<void(bool whole)>;

  // Puts a sink with the handler on the storage; false when the storage
  // raises no change events.
  static bool Watch(IUnknown* storage, Handler handler);

  explicit CSinkRecordWritten(Handler handler);

 protected:
  HRESULT OnEvent(DISPID id, DISPPARAMS* params) override;

 private:
  const Handler handler_;
  std::atomic<bool> heard_{false};
};

}  // namespace kelo::app
