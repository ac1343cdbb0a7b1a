#include "transports/framework/cache.h"

#include "contracts/transport_interfaces.h"
#include "platform/com/task_memory.h"
#include "corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/sys/events.h"
#include "platform/sys/threads.h"
#include "platform/sys/waiting.h"

namespace {

class Lock {
 public:
  explicit Lock(CRITICAL_SECTION* section) : m_section(section) { EnterCriticalSection(section); }
  ~Lock() { LeaveCriticalSection(m_section); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  CRITICAL_SECTION* m_section;
};

// A copy that fails carries its failure as VT_ERROR.
CComVariant DeepCopy(const VARIANT& source) {
  CComVariant copy;
  HRESULT hr = VariantCopy(&copy, &source);
  if (FAILED(hr)) {
    VariantClear(&copy);
    copy.vt = VT_ERROR;
    copy.scode = hr;
  }
  return copy;
}

}  // namespace

CCache::CCache() { InitializeCriticalSection(&m_lock); }

CCache::~CCache() {
  CThreadBase::Stop();
  DeleteCriticalSection(&m_lock);
}

bool CCache::Attach(ICommunication* transport, IParser* parser) {
  Lock lock(&m_lock);
  m_parser = parser;
  m_transport = transport;
  return parser != nullptr && transport != nullptr;
}

bool CCache::Start() {
  if (!CThreadBase::Start(THREAD_PRIORITY_NORMAL)) return false;
  // Entries kept from an earlier run (or put before the first) go first.
  Lock lock(&m_lock);
  if (!m_queue.empty()) SetEvent(GetEvent(1));
  return true;
}

bool CCache::Put(const VARIANT& time, const VARIANT& data, int kind) {
  size_t bytes = CComSafeArrayExt::GetByteCount(data);
  Lock lock(&m_lock);
  if (m_queue.size() >= kMaxEntries || m_bytes + bytes > kMaxBytes) return false;
  m_queue.push_back(Entry{DeepCopy(time), DeepCopy(data), kind, bytes});
  m_bytes += bytes;
  SetEvent(GetEvent(1));
  return true;
}

bool CCache::Pop(CComVariant* time, CComVariant* data, int* kind) {
  Lock lock(&m_lock);
  if (m_queue.empty()) return false;
  Entry& front = m_queue.front();
  *time = front.time;
  *data = front.data;
  *kind = front.kind;
  m_bytes -= front.bytes;
  m_queue.pop_front();
  return true;
}

size_t CCache::GetCount() {
  Lock lock(&m_lock);
  return m_queue.size();
}

bool CCache::InitThread() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  return true;
}

bool CCache::ExitThread() {
  CoUninitialize();
  return true;
}

void CCache::Deliver(IParser* parser, ICommunication* transport, const Entry& entry) {
  if (entry.kind == kData) {
    parser->PutData(entry.time, entry.data, transport);
    return;
  }
  if (entry.kind != kRequest || entry.data.vt != (VT_ARRAY | VT_VARIANT) || entry.data.parray == nullptr) return;
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(entry.data.parray, 1, &lower);
  SafeArrayGetUBound(entry.data.parray, 1, &upper);
  if (upper - lower + 1 < 2) return;
  CComVariant hint, in, result;
  LONG index = lower;
  SafeArrayGetElement(entry.data.parray, &index, &hint);
  ++index;
  SafeArrayGetElement(entry.data.parray, &index, &in);
  parser->Request(transport, hint, in, &result);
}

void CCache::Run() {
  CComPtr<IParser> parser;
  ICommunication* transport = nullptr;
  {
    Lock lock(&m_lock);
    parser = m_parser;
    transport = m_transport;
  }
  if (parser && transport != nullptr) {
    HANDLE events[2] = {GetEvent(0), GetEvent(1)};
    for (;;) {
      DWORD woke = WaitForHandlesPumping(2, events, m_tickInterval);
      if (woke == WAIT_OBJECT_0) break;
      Entry entry;
      CComVariant time, data;
      int kind = 0;
      if (Pop(&time, &data, &kind)) {
        entry.time = time;
        entry.data = data;
        entry.kind = kind;
        Deliver(parser, transport, entry);
        continue;
      }
      VARIANT empty;
      VariantInit(&empty);
      parser->PutData(empty, empty, transport);
      ResetEvent(events[1]);
    }
  }
  Lock lock(&m_lock);
  m_parser.Release();
  m_transport = nullptr;
}
