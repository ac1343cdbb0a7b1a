// CWorkingSetDuerrHc50: what the protocol of the Dürr HC50 web interface
// remembers between its requests: the host the requests name, the lots
// whose report and PDF are still to be fetched (oldest first), whether a
// program is running, and the progress of the front lot.
//
// No lot is ever given up: a front lot whose report or PDF has been asked
// for many times without success makes way for a lot queued after it and
// is asked for again when its turn comes back.
//
// Owned by the family's state and shared with its frames on the one thread
// that drives them; no lock. Nothing of it is stored.
#pragma once

#include <deque>
#include <string>

#include "protocols/http/working_set.h"

namespace kelo::duerr {

class CWorkingSetDuerrHc50 : public http::CWorkingSet {
 public:
  // Requests for the front lot before a further lot goes first.
  static constexpr ULONG kRequestsPerTurn = 20;

  std::string& Host() { return host_; }
  bool& Busy() { return busy_; }
  std::string& ReportDone() { return report_done_; }
  std::string& PdfDone() { return pdf_done_; }
  ULONG& ReportRequests() { return report_requests_; }
  ULONG& PdfRequests() { return pdf_requests_; }
  const std::deque<std::string>& Lots() const { return lots_; }

  // Queues a lot once (a lot that is queued already is ignored; only a
  // lot that may stand in a query is taken). A front lot that has had its
  // turn goes behind it.
  void QueueLot(const std::string& lot);
  // The front lot is done: it leaves the queue.
  void DropFront();
  std::string FrontLot() const { return lots_.empty() ? std::string() : lots_.front(); }
  bool FrontDone() const;
  bool ReportNeeded() const;
  bool PdfNeeded() const;

 private:
  void ClearProgress();

  std::string host_;
  std::deque<std::string> lots_;
  bool busy_ = false;
  std::string report_done_;
  std::string pdf_done_;
  ULONG report_requests_ = 0;
  ULONG pdf_requests_ = 0;
};

}  // namespace kelo::duerr
