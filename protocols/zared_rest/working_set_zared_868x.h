// CWorkingSetZared868x: what a protocol of the Zared REST interface of the
// 868x, 85xx32, 7111 and 863x families remembers between its requests. The
// four families share one design and differ in a few points, which the
// family member names (Zared868xFamily) and the frames ask for.
//
// CJobZared868x: the fetching of one cycle after its block has been read:
// its graphic and record table, then its event items.
//
// No credentials are built in: without a configured login name and
// password the chain never logs in, and the protocol says once that it
// needs them (Devices answers carry the "KeloDataCredentialsMissing" block).
//
// Owned by the family's state and shared by reference with its frames, all
// on the one thread that drives the protocol; no lock.
#pragma once

#include <string>

#include "protocols/http/attribute.h"
#include "protocols/http/frame_http_rest.h"
#include "protocols/http/id_cache.h"
#include "protocols/http/working_set.h"

namespace kelo::zared {

enum class Zared868xFamily { k868x, k85xx32, k7111, k863x };

class CJobZared868x : public http::CJob {
 public:
  explicit CJobZared868x(http::CId* id) : CJob(id), event_items_(kelo::corelib::MakeManaged<http::CIdCache>(0)) {}

  http::CAttributeLong& EventItemCount() { return event_item_count_; }
  // The event items still to fetch; replaced whole by each event-item list.
  http::CIdCache& EventItems() { return *event_items_; }
  void ClearEventItems() { event_items_ = kelo::corelib::MakeManaged<http::CIdCache>(0); }
  http::CAttributeBool& Graphic() { return graphic_; }
  http::CAttributeString& GraphicId() { return graphic_id_; }
  http::CAttributeLong& RecordIndex() { return record_index_; }

 private:
  http::CAttributeLong event_item_count_;
  kelo::corelib::CManagedObjectPtr<http::CIdCache> event_items_;
  http::CAttributeBool graphic_;
  http::CAttributeString graphic_id_;
  http::CAttributeLong record_index_;
};

class CWorkingSetZared868x : public http::CWorkingSetRest {
 public:
  // The Host header until the transport names the device's host.
  static constexpr char kDefaultHost[] = "zared-device";

  explicit CWorkingSetZared868x(Zared868xFamily family);

  Zared868xFamily Family() const { return family_; }
  http::CIdCache& Cycles() { return *cycles_; }
  http::CAttributeString& LoginName() { return login_name_; }
  http::CAttributeString& Password() { return password_; }
  http::CAttributeString& LastCycle() { return last_cycle_; }
  http::CAttributeBool& InitialRequest() { return initial_request_; }
  // The record-table page size of the 85xx32 and 7111 families.
  http::CAttributeLong& PageSize() { return page_size_; }
  http::CAttributeString& Language() { return language_; }
  http::CAttributeString& DeviceId() { return device_id_; }
  http::CAttributeString& SessionId() { return session_id_; }
  http::CAttributeLong& ProtocolVersion() { return protocol_version_; }
  http::CAttributeLong& Status() { return status_; }
  http::CAttributeLong& LastListTime() { return last_list_time_; }
  http::CAttributeLong& LoginResult() { return login_result_; }
  http::CAttributeLong& RegisterResult() { return register_result_; }
  CJobZared868x* Job() const { return job_.Get(); }
  void SetJob(CJobZared868x* job) { job_ = job; }

  // Both credentials are configured.
  bool HasCredentials() const { return !login_name_.IsEmpty() && !password_.IsEmpty(); }
  // True the first time only: the protocol tells the parser once that it
  // lacks credentials.
  bool FirstCredentialsReport() { return !std::exchange(credentials_reported_, true); }

  // A step of the current job answered with an error: after five minutes
  // of such answers without a success the watchdog fires and the caller
  // skips what it was fetching. A success restarts the count.
  bool StepKeepsFailing(bool success);

 private:
  Zared868xFamily family_;
  kelo::corelib::CManagedObjectPtr<http::CIdCache> cycles_;
  http::CAttributeString login_name_;
  http::CAttributeString password_;
  http::CAttributeString last_cycle_;
  http::CAttributeBool initial_request_;
  http::CAttributeLong page_size_;
  http::CAttributeString language_;
  http::CAttributeString device_id_;
  http::CAttributeString session_id_;
  http::CAttributeLong protocol_version_;
  http::CAttributeLong status_;
  http::CAttributeLong last_list_time_;
  http::CAttributeLong login_result_;
  http::CAttributeLong register_result_;
  kelo::corelib::CManagedObjectPtr<CJobZared868x> job_;
  bool credentials_reported_ = false;
};

}  // namespace kelo::zared
