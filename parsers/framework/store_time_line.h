// CStoreTimeLine: the record's "0209.TimeLine", one unsigned 32-bit time in
// hundredths of a second per sample set, beside the sensors section.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/store_section.h"

namespace kelo::parsers {

class CStoreTimeLine : public CStoreSection, public kelo::corelib::CManagedObject {
 public:
  explicit CStoreTimeLine(const kelo::corelib::CKeloStorage& storage) { Attach(storage); }

  // With relative, the first time added is the origin of all others. False
  // when the time could not be written.
  bool Add(ULONG time, bool relative);
  // Seconds of entry i; 0 when it cannot be read.
  ULONG GetAt(ULONG index) const;
  ULONG GetCount() const;

 private:
  kelo::corelib::CKeloStream OpenedStream() const;

  kelo::corelib::CKeloStream stream_;
  LONGLONG origin_ = -1;
};

}  // namespace kelo::parsers
