// CTimeControlNg: time marks and periods by index, in milliseconds of
// up-time. An index never marked reads 0, so it has elapsed at once.
#pragma once

#include <map>

#include "platform/corelib/system/managed_object.h"
#include "platform/corelib/system/uptime.h"

namespace kelo::protocols {

class CDumpNg;

// Time-mark indexes.
enum eTimeMark : int {
  kMarkReceived = 0,
  kMarkRequest = 1,
  kMarkResult = 2,
};

class CTimeControlNg : public kelo::corelib::CManagedObject {
 public:
  ~CTimeControlNg() override = default;

  virtual void Mark(int index);
  virtual void SetPeriod(int index, ULONGLONG ms);
  virtual bool IsPeriodOver(int index);
  virtual ULONGLONG GetElapsed(int index);
  virtual void Report(CDumpNg* dump);
  // Strictly more than ms since the mark.
  bool IsElapsed(int index, ULONGLONG ms);

 private:
  ULONGLONG MarkOf(int index) const;

  std::map<int, ULONGLONG> marks_;
  std::map<int, ULONGLONG> periods_;
  kelo::corelib::CUptime clock_;
};

}  // namespace kelo::protocols
