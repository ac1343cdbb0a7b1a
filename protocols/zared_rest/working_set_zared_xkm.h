// CWorkingSetZaredXkm: what the protocol of the Zared XKM professional
// interface remembers between its requests: the device and its session,
// the device state, and the charge being fetched with its process data
// block (event items) and graphic (record table).
//
// In live mode the charge the state names is fetched again and again while
// the state lasts; in idle mode it is held back (staged) and fetched once
// after the state has changed. A charge whose fetches keep failing is not
// given up: it is held back for a pause, reported, and fetched again.
//
// No credentials are built in. Owned by the family's state and shared with
// its frames on the one thread that drives them; no lock.
#pragma once

#include <string>
#include <utility>

#include "protocols/http/attribute.h"
#include "protocols/http/frame_http_rest.h"
#include "protocols/http/id_cache.h"

namespace kelo::zared {

class CWorkingSetZaredXkm : public http::CWorkingSetRest {
 public:
  // How long a charge that keeps failing is held back before it is tried again.
  static constexpr DWORD kFailingChargePause = 300000;

  struct CBlock {
    http::CAttributeLong state;
    http::CAttributeLong event_item_count;
    http::CAttributeLong next_event_index;
    http::CAttributeBool graphic_data;
    bool HoldsValue() const {
      return state.IsSet() || event_item_count.IsSet() || next_event_index.IsSet() || graphic_data.IsSet();
    }
  };
  struct CGraphic {
    http::CAttributeLong state;
    http::CAttributeLong total;
    http::CAttributeLong offset;
    http::CAttributeLong length;
    bool HoldsValue() const { return state.IsSet() || total.IsSet() || offset.IsSet() || length.IsSet(); }
  };

  CWorkingSetZaredXkm();

  http::CIdCache& Charges() { return *charges_; }
  http::CAttributeLong& Status() { return status_; }
  CBlock& Block() { return block_; }
  CGraphic& Graphic() { return graphic_; }
  bool IdleMode() const { return idle_; }
  // The mode property: 1 is live, anything else idle.
  void SetMode(bool live);
  http::CAttributeString& Password() { return password_; }
  http::CAttributeString& LoginName() { return login_name_; }
  http::CAttributeString& DeviceId() { return device_id_; }
  http::CAttributeString& SessionId() { return session_id_; }
  http::CAttributeString& Language() { return language_; }

  bool HasCredentials() const { return !login_name_.IsEmpty() && !password_.IsEmpty(); }
  bool FirstCredentialsReport() { return !std::exchange(credentials_reported_, true); }
  // The password is set on the device once in the object's life.
  bool FirstPasswordChange() { return !std::exchange(password_changed_, true); }

  // Conditions of the frames' choice.
  bool SessionReady() const { return !device_id_.IsEmpty() && !session_id_.IsEmpty(); }
  bool ChargeReady();
  bool MoreEvents();
  bool BlockDue();
  bool GraphicWanted();
  bool GraphicDue();
  bool MoreRecords();
  ULONG NextRecordIndex(bool adjust) const;

  // The front charge is done: its records are cleared and it leaves the
  // cache (remembered in idle mode).
  void FinishRecord();
  // The watchdog fired for the front charge: it stays queued, its records
  // are cleared, and it waits out the pause; the next State answer
  // reports it.
  void OnRecordKeepsFailing() override;
  // The charge to report as failing, once; empty when there is none.
  std::string TakeFailingReport() { return std::exchange(failing_report_, std::string()); }

 private:
  void ClearRecords();

  kelo::corelib::CManagedObjectPtr<http::CIdCache> charges_;
  http::CAttributeLong status_;
  CBlock block_;
  CGraphic graphic_;
  bool idle_ = true;
  http::CAttributeString password_;
  http::CAttributeString login_name_;
  http::CAttributeString device_id_;
  http::CAttributeString session_id_;
  http::CAttributeString language_;
  bool credentials_reported_ = false;
  bool password_changed_ = false;
  std::string failing_report_;
  bool held_back_ = false;
  DWORD held_back_until_ = 0;
};

}  // namespace kelo::zared
