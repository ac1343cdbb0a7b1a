// CSendBuffer: what the parser asked to send, queued until the worker
// writes it. Bounded: a line that never takes the data must not let the
// queue grow without end.
#pragma once

#include <deque>
#include <mutex>

#include "platform/atl/ccomvariant.h"
#include "corelib/system/managed_object.h"

class CSendBuffer : public CManagedObject {
 public:
  static constexpr size_t kMaxEntries = 1024;

  // False when the queue is full.
  bool Push(const VARIANT& data);
  bool Pop(CComVariant* data);
  void Clear();
  size_t GetCount();

 private:
  std::mutex m_lock;
  std::deque<CComVariant> m_entries;
};
