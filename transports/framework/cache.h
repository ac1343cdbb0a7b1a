// CCache: the parser's own thread. Transports queue data and requests; the
// thread hands them to the parser in order and ticks it whenever it finds
// the queue empty: after every burst and after every interval (1000 ms)
// without data. It is the only caller of IParser::PutData and Request.
//
// The queue is bounded: a parser that stops taking data must not take the
// process's memory with it. Put refuses what would pass the bound.
#pragma once

#include <deque>

#include "platform/atl/ccomvariant.h"
#include "platform/com/com_ptr.h"
#include "corelib/system/thread_base.h"
#include "contracts/parser_interfaces.h"
#include "contracts/transport_interfaces.h"
#include "platform/sys/critical_section.h"

class CCache : public CThreadBase {
 public:
  enum Kind : int { kData = 0, kRequest = 1 };
  static constexpr DWORD kTickInterval = 1000;
  static constexpr size_t kMaxEntries = 65536;
  static constexpr size_t kMaxBytes = 64u << 20;

  CCache();
  ~CCache() override;

  int GetEventCount() override { return 2; }
  int GetHandleCount() override { return 2; }

  // The parser gets a reference; the transport is the Host argument of the
  // calls and outlives the thread (it stops the cache before it goes).
  bool Attach(ICommunication* transport, IParser* parser);
  bool Start();
  void Stop() { CThreadBase::Stop(); }
  bool Put(const VARIANT& time, const VARIANT& data, int kind);
  bool Pop(CComVariant* time, CComVariant* data, int* kind);
  size_t GetCount();

  void SetTickInterval(DWORD ms) { m_tickInterval = ms; }

 protected:
  void Run() override;
  bool InitThread() override;
  bool ExitThread() override;

 private:
  struct Entry {
    CComVariant time;
    CComVariant data;
    int kind;
    size_t bytes;
  };
  void Deliver(IParser* parser, ICommunication* transport, const Entry& entry);

  CRITICAL_SECTION m_lock;
  std::deque<Entry> m_queue;
  size_t m_bytes = 0;
  CComPtr<IParser> m_parser;
  ICommunication* m_transport = nullptr;
  DWORD m_tickInterval = kTickInterval;
};
