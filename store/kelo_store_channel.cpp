#include "store/kelo_store_channel.h"

#include "corelib/storage_client/wrapper_support.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"

namespace {

// Takes over a BSTR that a component handed out.
CString TakeText(BSTR& text) {
  CString result = kelo::corelib::AnsiOf(text);
  SysFreeString(text);
  text = nullptr;
  return result;
}

}  // namespace

ULONG CKeloStoreChannel::GetCount() {
  if (!m_channel) return 0;
  ULONG count = 0;
  if (FAILED(m_channel->GetCount(&count))) return 0;
  return count;
}

CString CKeloStoreChannel::GetName() {
  if (!m_channel) return CString();
  BSTR name = nullptr;
  HRESULT hr = m_channel->GetName(&name);
  CString text = TakeText(name);
  return SUCCEEDED(hr) ? text : CString();
}

void CKeloStoreChannel::LoadTexts(LONG index, bool refresh) {
  if (!m_channel) return;
  if (index == m_cachedIndex && !refresh) return;
  VARIANT position;
  VariantInit(&position);
  position.vt = VT_I4;
  position.lVal = index;
  BSTR value = nullptr;
  BSTR time = nullptr;
  HRESULT hr = m_channel->GetValueText(position, &value, &time);
  m_valueText = TakeText(value);
  m_timeText = TakeText(time);
  // A sample that could not be read is asked for again next time rather
  // than shown as empty for good.
  if (FAILED(hr)) {
    m_valueText.Empty();
    m_timeText.Empty();
    m_cachedIndex.reset();
    return;
  }
  m_cachedIndex = index;
}

CString CKeloStoreChannel::GetValueText(LONG index, bool refresh) {
  LoadTexts(index, refresh);
  return m_valueText;
}

CString CKeloStoreChannel::GetTimeText(LONG index, bool refresh) {
  LoadTexts(index, refresh);
  return m_timeText;
}
