// CSinkRecordWritten: hears, on a new record's storage, the parser's word
// on whether the cycle's record was written whole (parsers/framework/
// record_written.h), and tells it once to its handler. The devices sink
// keeps one on each record it makes.
//
// Thread safety: the word comes on the device's thread; the handler runs
// there. Whether it came is readable from any thread.
#pragma once

#include <atomic>
#include <functional>

#include "frame/app/sink_base.h"

namespace kelo::app {

class CSinkRecordWritten : public CSinkBase {
 public:
  using Handler = std::function<void(bool whole)>;
  explicit CSinkRecordWritten(Handler handler);

  bool HasHeard() const { return heard_.load(); }

 protected:
  HRESULT OnEvent(DISPID id, DISPPARAMS* params) override;

 private:
  const Handler handler_;
  std::atomic<bool> heard_{false};
};

}  // namespace kelo::app
