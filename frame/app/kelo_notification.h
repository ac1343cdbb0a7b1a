// CKeloNotification: the frame's implementation of IKeloNotification, the
// object through which engines send their notices. The interface's Notify
// hands its five values to the handler Notify, whose answer becomes S_OK
// (true) or E_FAIL (false); the base handler answers false.
//
// CKeloNotificationCareTaker is the care-taker's: it collects the notices
// of a job into the care-taker's list and shows their texts through its
// sender.
#pragma once

#include "platform/com/com_object.h"
#include "platform/corelib/notices/kelo_notification.h"
#include "platform/corelib/notices/notice.h"

namespace kelo::app {

class CKeloNotification : public ComObject<kelo::corelib::IKeloNotification> {
 public:
  HRESULT Notify(VARIANT source, VARIANT value1, VARIANT value2, VARIANT value3, VARIANT text) override;
  virtual bool Notify(VARIANT* source, VARIANT* value1, VARIANT* value2, VARIANT* value3, VARIANT* text) {
    return false;
  }

  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
};

class CKeloNotificationCareTaker : public CKeloNotification {
 public:
  // Either may be empty; both are shared with the care-taker.
  CKeloNotificationCareTaker(kelo::corelib::CNotice* sender, kelo::corelib::CNoticeContentArray* notices)
      : sender_(sender), notices_(notices) {}

  using CKeloNotification::Notify;
  bool Notify(VARIANT* source, VARIANT* value1, VARIANT* value2, VARIANT* value3, VARIANT* text) override;

 private:
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CNotice> sender_;
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CNoticeContentArray> notices_;
};

}  // namespace kelo::app
