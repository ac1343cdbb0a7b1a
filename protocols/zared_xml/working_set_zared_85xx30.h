// CWorkingSetZared85xx30: what the protocol of the Zared 85xx30 web
// interface remembers between its requests: the protocol ids still to fetch
// and already fetched, the settings of the connection, the device state,
// the pacing of the list, and the cycle whose graphic is being paged
// (CJobZared85xx30).
//
// Owned by the family's state and shared with its frames on the one thread
// that drives them; no lock. Nothing of it is stored.
#pragma once

#include "protocols/http/attribute.h"
#include "protocols/http/id_cache.h"
#include "protocols/http/result_watchdog.h"
#include "protocols/http/working_set.h"

namespace kelo::zared {

class CJobZared85xx30 : public http::CJob {
 public:
  using CJob::CJob;
  http::CAttributeBool& GraphicWanted() { return graphic_wanted_; }
  // The next record to ask for, and the number the device reported.
  http::CAttributeLong& Offset() { return offset_; }
  http::CAttributeLong& Total() { return total_; }

 private:
  http::CAttributeBool graphic_wanted_;
  http::CAttributeLong offset_;
  http::CAttributeLong total_;
};

class CWorkingSetZared85xx30 : public http::CWorkingSet {
 public:
  // The host the requests name until the transport gives the device's.
  static constexpr char kDefaultHost[] = "zared-device";
  // The device state in which the list is not read.
  static constexpr LONG kStateBusy = 5;
  // The least time between two reads of the list.
  static constexpr DWORD kListPollInterval = 300000;

  CWorkingSetZared85xx30();

  http::CIdCache& Ids() { return *ids_; }
  http::CResultWatchdog& Watchdog() { return watchdog_; }
  http::CAttributeString& LastCycle() { return last_cycle_; }
  http::CAttributeBool& InitialRequest() { return initial_request_; }
  http::CAttributeLong& PageLength() { return page_length_; }
  http::CAttributeString& Language() { return language_; }
  http::CAttributeString& Host() { return host_; }
  http::CAttributeLong& DeviceState() { return device_state_; }
  // The tick count of the last list answer.
  http::CAttributeLong& LastListPoll() { return last_list_poll_; }
  CJobZared85xx30* CurrentJob() const { return current_job_.Get(); }
  void SetCurrentJob(CJobZared85xx30* job) { current_job_ = job; }

  // The conditions of the request types.
  bool GraphicDue() const;
  bool CycleDue();
  bool ListDue() const;

 private:
  kelo::corelib::CManagedObjectPtr<http::CIdCache> ids_;
  http::CResultWatchdog watchdog_{5};
  http::CAttributeString last_cycle_;
  http::CAttributeBool initial_request_;
  http::CAttributeLong page_length_;
  http::CAttributeString language_;
  http::CAttributeString host_;
  http::CAttributeLong device_state_;
  http::CAttributeLong last_list_poll_;
  kelo::corelib::CManagedObjectPtr<CJobZared85xx30> current_job_;
};

}  // namespace kelo::zared
