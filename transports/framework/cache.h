// CCache: the parser's own thread. Transports queue byte chunks and host
// requests; the thread hands them to the parser in order and ticks it
// whenever it finds the queue empty: after every burst and after every
// interval (1000 ms) without data. It is the only caller of
// IParser::PutData and Request. A stop hands on what is queued first.
//
// A chunk moves into the queue and out of it. An ArrayChunk already lies in
// the SAFEARRAY of IParser::PutData and goes as it is; a ByteChunk is
// turned into one once, on this thread, just before the call.
//
// The queue is bounded: a parser that stops taking data must not take the
// process's memory with it. Put refuses what would pass the bound.
#pragma once

#include <cstddef>
#include <deque>
#include <variant>

#include "platform/base/mutex.h"
#include "platform/contracts/parser_interfaces.h"
#include "platform/contracts/transport_interfaces.h"
#include "platform/corelib/system/thread_base.h"
#include "platform/corelib/variants/byte_chunk.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/com_ptr.h"
#include "transports/framework/array_chunk.h"

namespace kelo::transports {

// A host request for the parser: the arguments of IParser::Request.
struct ParserRequest {
  CComVariant hint;
  CComVariant in;
};

class CCache : public kelo::corelib::CThreadBase {
 public:
  static constexpr DWORD kTickInterval = 1000;
  static constexpr std::size_t kMaxEntries = 65536;
  static constexpr std::size_t kMaxBytes = 64u << 20;

  CCache() = default;
  ~CCache() override;

  int GetEventCount() override { return 2; }
  int GetHandleCount() override { return 2; }

  // The parser gets a reference; the transport is the Host argument of the
  // calls and outlives the thread (it stops the cache before it goes).
  bool Attach(ICommunication* transport, kelo::parsers::IParser* parser);
  bool Start();
  void Stop() { kelo::corelib::CThreadBase::Stop(); }

  // Queues a chunk for IParser::PutData. It is taken only when the answer
  // is true; when the queue is at its bound the chunk stays the caller's.
  bool Put(kelo::corelib::ByteChunk&& chunk);
  bool Put(ArrayChunk&& chunk);
  // Queues a request for IParser::Request; false at the bound.
  bool Put(const ParserRequest& request);
  std::size_t GetCount();

  // Set before Start.
  void SetTickInterval(DWORD ms) { tick_interval_ = ms; }

 protected:
  void Run() override;
  bool InitThread() override;
  bool ExitThread() override;

 private:
  using Entry = std::variant<kelo::corelib::ByteChunk, ArrayChunk, ParserRequest>;

  template <class Chunk>
  bool PutChunk(Chunk&& chunk);
  // Requires lock_.
  bool HasRoomFor(std::size_t bytes) const KELO_REQUIRES(lock_);
  static std::size_t BytesOf(const Entry& entry);
  // The oldest entry, moved out; false when there is none.
  bool Pop(Entry* entry);
  static void Deliver(kelo::parsers::IParser* parser, ICommunication* transport, const Entry& entry);
  // At a stop: what was queued is the device's data, and its source may
  // already count it as handed on (a file transport deletes a file once it
  // has queued the file's bytes), so it still reaches the parser.
  void DeliverQueued(kelo::parsers::IParser* parser, ICommunication* transport);

  kelo::Mutex lock_;
  std::deque<Entry> queue_ KELO_GUARDED_BY(lock_);
  std::size_t bytes_ KELO_GUARDED_BY(lock_) = 0;
  CComPtr<kelo::parsers::IParser> parser_ KELO_GUARDED_BY(lock_);
  ICommunication* transport_ KELO_GUARDED_BY(lock_) = nullptr;
  DWORD tick_interval_ = kTickInterval;
};

}  // namespace kelo::transports
