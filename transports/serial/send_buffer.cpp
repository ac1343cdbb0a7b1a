#include "transports/serial/send_buffer.h"

#include "platform/oleaut/variant.h"

bool CSendBuffer::Push(const VARIANT& data) {
  CComVariant copy;
  HRESULT hr = VariantCopy(&copy, &data);
  if (FAILED(hr)) {
    VariantClear(&copy);
    copy.vt = VT_ERROR;
    copy.scode = hr;
  }
  std::lock_guard<std::mutex> g(m_lock);
  if (m_entries.size() >= kMaxEntries) return false;
  m_entries.push_back(std::move(copy));
  return true;
}

bool CSendBuffer::Pop(CComVariant* data) {
  std::lock_guard<std::mutex> g(m_lock);
  if (m_entries.empty()) return false;
  *data = m_entries.front();
  m_entries.pop_front();
  return true;
}

void CSendBuffer::Clear() {
  std::lock_guard<std::mutex> g(m_lock);
  m_entries.clear();
}

size_t CSendBuffer::GetCount() {
  std::lock_guard<std::mutex> g(m_lock);
  return m_entries.size();
}
