// CWorkingSetTecnoGazAura: what the protocol of the TecnoGaz gateway
// service remembers between its requests: the cycles still to plan and
// already planned, the connection's settings (serial, token, last cycle,
// start date, initial request), the pacing of the cycle list, and the
// queue of jobs (CJobTecnoGazAura): a list of cycles, or a cycle's report
// or data stream, each paged until the service reports its last element.
//
// The gateway's host and the token come only from the settings: without
// them nothing is requested.
//
// Owned by the family's state and shared with its frames on the one thread
// that drives them; no lock. Nothing of it is stored.
#pragma once

#include <deque>
#include <string>

#include "platform/atl/coledatetime.h"
#include "protocols/http/attribute.h"
#include "protocols/http/frame_http_rest.h"
#include "protocols/http/id_cache.h"
#include "protocols/http/retry_back_off.h"

namespace kelo::tecnogaz {

// A cycle: its id (the key) and its day as "YYYY-MM-DD".
class CIdTecnoGazAura : public http::CId {
 public:
  CIdTecnoGazAura(const std::string& cycle, const std::string& day) {
    Set(cycle, 1, kKeyPart | kRightAligned);
    Set(day, 2, 0);
  }
};

enum AuraJobKind : ULONG { kAuraList = 0, kAuraReport = 1, kAuraStream = 2 };

class CJobTecnoGazAura : public http::CJob {
 public:
  CJobTecnoGazAura(ULONG kind, http::CId* id) : CJob(id), kind_(kind) { position_.SetValue(0); }
  ULONG GetKind() const { return kind_; }
  // The number of elements already received.
  http::CAttributeLong& Position() { return position_; }
  bool& Done() { return done_; }

 private:
  ULONG kind_;
  http::CAttributeLong position_;
  bool done_ = false;
};

class CWorkingSetTecnoGazAura : public http::CWorkingSetRest {
 public:
  // The least time between two cycle lists.
  static constexpr DWORD kListPollInterval = 300000;
  // The longest pause before a page that failed is asked for again.
  static constexpr DWORD kLongestRetryPause = 300000;

  CWorkingSetTecnoGazAura();

  http::CIdCache& Cycles() { return *cycles_; }
  http::CAttributeString& Serial() { return serial_; }
  http::CAttributeString& Token() { return token_; }
  http::CAttributeLong& PageSize() { return page_size_; }
  http::CAttributeString& LastCycle() { return last_cycle_; }
  http::CAttributeDateTime& StartDate() { return start_date_; }
  http::CAttributeBool& InitialRequest() { return initial_request_; }
  http::CAttributeLong& LastListPoll() { return last_list_poll_; }
  std::deque<kelo::corelib::CManagedObjectPtr<CJobTecnoGazAura>>& Jobs() { return jobs_; }
  CJobTecnoGazAura* FrontJob() const { return jobs_.empty() ? nullptr : jobs_.front().Get(); }
  http::CRetryBackOff& BackOff() { return back_off_; }

  // With an empty queue: the report and stream jobs of the next cycle, or
  // a list job when the list is due; nothing without the settings.
  void PlanJobs();
  // Removes the front job when it is done.
  void RemoveDoneJob();

  // A date as "YYYY-MM-DD"; the local date of today.
  static std::string Day(const COleDateTime& date);
  static COleDateTime Today();

 private:
  bool CanAsk() { return !serial_.IsEmpty() && !token_.IsEmpty() && !Host().IsEmpty(); }

  kelo::corelib::CManagedObjectPtr<http::CIdCache> cycles_;
  http::CAttributeString serial_;
  http::CAttributeString token_;
  http::CAttributeLong page_size_;
  http::CAttributeString last_cycle_;
  http::CAttributeDateTime start_date_;
  http::CAttributeBool initial_request_;
  http::CAttributeLong last_list_poll_;
  std::deque<kelo::corelib::CManagedObjectPtr<CJobTecnoGazAura>> jobs_;
  http::CRetryBackOff back_off_{kLongestRetryPause};
};

}  // namespace kelo::tecnogaz
