/*
 * Moves device data and host requests to the parser's thread through one bounded queue. Each Put
 * adds an entry under lock_ and sets event 1; Run wakes, pops one entry and delivers it with the
 * lock free, so transports can go on queueing while the parser works. Attach has to come before
 * each Start, because Run gives up parser and transport when it ends.
 */
#include "transports/framework/cache.h"

#include <utility>

#include "platform/com/task_memory.h"
#include "platform/oleaut/variant.h"
#include "platform/sys/events.h"
#include "platform/sys/threads.h"
#include "platform/sys/waiting.h"
#include "platform/text/code_page.h"

namespace kelo::transports {

using kelo::corelib::ByteChunk;
using kelo::parsers::IParser;
using kelo::corelib::CThreadBase;
using kelo::corelib::WaitForHandlesPumping;

// The thread uses this class's members, which are destroyed right after this body.
CCache::~CCache() { CThreadBase::Stop(); }

bool CCache::Attach(ICommunication* transport, IParser* parser) {
  kelo::MutexLock hold(lock_);
  parser_ = parser;
  transport_ = transport;
  // Nulls are stored as well; a run that finds one ends at once and leaves the queue as it is.
  return parser != nullptr && transport != nullptr;
}

bool CCache::Start() {
  if (!CThreadBase::Start(THREAD_PRIORITY_NORMAL)) return false;
  // Entries kept from an earlier run (or put before the first) go first.
  kelo::MutexLock hold(lock_);
  // Without the event they could wait for a whole tick interval.
  if (!queue_.empty()) SetEvent(GetEvent(1));
  return true;
}

bool CCache::Put(ByteChunk&& chunk) { return PutChunk(std::move(chunk)); }

bool CCache::Put(ArrayChunk&& chunk) { return PutChunk(std::move(chunk)); }

template <class Chunk>
bool CCache::PutChunk(Chunk&& chunk) {
  if (chunk.IsEmpty()) return true;
  kelo::MutexLock hold(lock_);
  if (!HasRoomFor(chunk.Size())) return false;
  // Counted before the move, since a moved-from ArrayChunk has size 0.
  bytes_ += chunk.Size();
  queue_.emplace_back(std::move(chunk));
  SetEvent(GetEvent(1));
  return true;
}

bool CCache::Put(const ParserRequest& request) {
  kelo::MutexLock hold(lock_);
  if (!HasRoomFor(0)) return false;
  queue_.emplace_back(request);
  SetEvent(GetEvent(1));
  return true;
}

bool CCache::HasRoomFor(std::size_t bytes) const {
  // A request counts 0 bytes but takes up an entry. With 100 bytes left, a chunk of 100 still fits
  // and one of 101 does not.
  return queue_.size() < kMaxEntries && bytes_ + bytes <= kMaxBytes;
}

bool CCache::Pop(Entry* entry) {
  kelo::MutexLock hold(lock_);
  if (queue_.empty()) return false;
  *entry = std::move(queue_.front());
  queue_.pop_front();
  bytes_ -= BytesOf(*entry);
  return true;
}

std::size_t CCache::BytesOf(const Entry& entry) {
  if (const ByteChunk* chunk = std::get_if<ByteChunk>(&entry)) return chunk->Size();
  if (const ArrayChunk* chunk = std::get_if<ArrayChunk>(&entry)) return chunk->Size();
  return 0;
}

std::size_t CCache::GetCount() {
  kelo::MutexLock hold(lock_);
  return queue_.size();
}

bool CCache::InitThread() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // The parsers match the device's bytes one byte per character.
  kelo::text::UseSingleByteAnsiCodePageInThisThread();
  return true;
}

bool CCache::ExitThread() {
  CoUninitialize();
  return true;
}

void CCache::Deliver(IParser* parser, ICommunication* transport, const Entry& entry) {
  if (const ByteChunk* chunk = std::get_if<ByteChunk>(&entry)) {
    CComVariant data;
    if (!chunk->ToVariant(&data)) return;
    VARIANT time;
    chunk->StampToVariant(&time);
    parser->PutData(time, data, transport);
    return;
  }
  if (const ArrayChunk* chunk = std::get_if<ArrayChunk>(&entry)) {
    // The argument borrows the entry's array, so the entry has to live until PutData returns.
    parser->PutData(chunk->StampAsArgument(), chunk->AsArgument(), transport);
    return;
  }
  const ParserRequest& request = std::get<ParserRequest>(entry);
  CComVariant result;
  parser->Request(transport, request.hint, request.in, &result);
}

// Loops until Pop finds nothing, so entries put while it is delivering go out too.
void CCache::DeliverQueued(IParser* parser, ICommunication* transport) {
  Entry entry;
  while (Pop(&entry)) Deliver(parser, transport, entry);
}

void CCache::Run() {
  CComPtr<IParser> parser;
  ICommunication* transport = nullptr;
  {
    kelo::MutexLock hold(lock_);
    parser = parser_;
    transport = transport_;
  }
  if (parser && transport != nullptr) {
    HANDLE events[2] = {GetEvent(0), GetEvent(1)};
    for (;;) {
      DWORD woke = WaitForHandlesPumping(2, events, tick_interval_);
      if (woke == WAIT_OBJECT_0) {
        DeliverQueued(parser, transport);
        break;
      }
      Entry entry;
      if (Pop(&entry)) {
        Deliver(parser, transport, entry);
        continue;
      }
      // The tick is a PutData whose time and data are both VT_EMPTY.
      VARIANT empty;
      VariantInit(&empty);
      parser->PutData(empty, empty, transport);
      ResetEvent(events[1]);
    }
  }
  kelo::MutexLock hold(lock_);
  // The local parser still holds its own reference, which it gives up only after lock_ is free, so
  // releasing here does not destroy that parser under the lock.
  parser_.Release();
  transport_ = nullptr;
}

}  // namespace kelo::transports
