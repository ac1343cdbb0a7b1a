#include "store/kelo_store_channel.h"

#include "platform/corelib/storage_client/wrapper_support.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"

namespace kelo::store {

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
  if (!channel_) return 0;
  ULONG count = 0;
  if (FAILED(channel_->GetCount(&count))) return 0;
  return count;
}

CString CKeloStoreChannel::GetName() {
  if (!channel_) return CString();
  BSTR name = nullptr;
  HRESULT hr = channel_->GetName(&name);
  CString text = TakeText(name);
  return SUCCEEDED(hr) ? text : CString();
}

void CKeloStoreChannel::LoadTexts(LONG index, bool refresh) {
  if (!channel_) return;
  if (index == cached_index_ && !refresh) return;
  VARIANT position;
  VariantInit(&position);
  position.vt = VT_I4;
  position.lVal = index;
  BSTR value = nullptr;
  BSTR time = nullptr;
  HRESULT hr = channel_->GetValueText(position, &value, &time);
  value_text_ = TakeText(value);
  time_text_ = TakeText(time);
  // A sample that could not be read is asked for again next time rather
  // than shown as empty for good.
  if (FAILED(hr)) {
    value_text_.Empty();
    time_text_.Empty();
    cached_index_.reset();
    return;
  }
  cached_index_ = index;
}

CString CKeloStoreChannel::GetValueText(LONG index, bool refresh) {
  LoadTexts(index, refresh);
  return value_text_;
}

CString CKeloStoreChannel::GetTimeText(LONG index, bool refresh) {
  LoadTexts(index, refresh);
  return time_text_;
}

}  // namespace kelo::store
