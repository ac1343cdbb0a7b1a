#include "frame/app/kelo_notification.h"

#include "platform/com/guard.h"

namespace kelo::app {

using kelo::corelib::CNoticeContent;
using kelo::corelib::MakeManaged;

HRESULT CKeloNotification::Notify(VARIANT source, VARIANT value1, VARIANT value2, VARIANT value3, VARIANT text) {
  return kelo::com::Guard([&] { return Notify(&source, &value1, &value2, &value3, &text) ? S_OK : E_FAIL; });
}

HRESULT CKeloNotification::GetTypeInfoCount(UINT* count) {
  if (count) *count = 0;
  return E_NOTIMPL;
}

HRESULT CKeloNotification::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

bool CKeloNotificationCareTaker::Notify(VARIANT* source, VARIANT* value1, VARIANT* value2, VARIANT* value3,
                                        VARIANT* text) {
  constexpr LONG kLevel = 2;
  if (notices_ && source->vt != VT_EMPTY && source->vt != VT_NULL) {
    auto content = MakeManaged<CNoticeContent>(*source, *value1, *value2, *value3, *text, kLevel);
    notices_->Add(content);
  }
  if (sender_ && text->vt == VT_BSTR && text->bstrVal != nullptr && text->bstrVal[0] != 0) {
    CNoticeContent content(kLevel);
    content.SetText(*text, kLevel);
    sender_->WriteContent(content);
  }
  return false;
}

}  // namespace kelo::app
