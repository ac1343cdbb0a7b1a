// CWorkingSetZaredDgs: what the protocol of the Zared DGS web service
// remembers between its requests: the charge the machine state reported
// last, its "nr", whether a process protocol is to be fetched, the charge
// fetched last, the host the requests name, and the back-off of failing
// requests.
//
// Owned by the family's state and shared with its frames on the one thread
// that drives them; no lock. Nothing of it is stored.
#pragma once

#include <string>

#include "protocols/http/retry_back_off.h"
#include "protocols/http/working_set.h"

namespace kelo::zared {

class CWorkingSetZaredDgs : public http::CWorkingSet {
 public:
  // The longest pause before a failed request goes out again.
  static constexpr DWORD kLongestRetryPause = 60000;

  std::string& ChargeCounter() { return charge_counter_; }
  std::string& LastNumber() { return last_number_; }
  bool& Fetch() { return fetch_; }
  std::string& LastFetched() { return last_fetched_; }
  std::string& Host() { return host_; }
  http::CRetryBackOff& BackOff() { return back_off_; }

  // A state answer's charge: its counter, its "data available" number and its "nr".
  void OnCharge(const std::string& counter, long long available, const std::string& number);

 private:
  std::string charge_counter_;
  std::string last_number_;
  bool fetch_ = false;
  std::string last_fetched_;
  std::string host_;
  http::CRetryBackOff back_off_{kLongestRetryPause};
};

}  // namespace kelo::zared
