/*
 * Keeps the lot queue and the progress of its front lot. The done marks and request counts belong
 * to the front only, so DropFront and the rotation in QueueLot both clear them. With an empty
 * queue FrontLot gives an empty name, which counts as neither done nor needed.
 */
#include "protocols/duerr_hc50/working_set_duerr_hc50.h"

#include <algorithm>

#include "protocols/http/request_values.h"

namespace kelo::duerr {

void CWorkingSetDuerrHc50::QueueLot(const std::string& lot) {
  if (!http::IsSafeSegment(lot) || std::find(lots_.begin(), lots_.end(), lot) != lots_.end()) return;
  lots_.push_back(lot);
  // Rotation happens only when a new lot arrives: with 20 report requests spent on L1, queuing L2
  // turns L1, L2 into L2, L1.
  if (lots_.size() > 1 && (report_requests_ >= kRequestsPerTurn || pdf_requests_ >= kRequestsPerTurn)) {
    lots_.push_back(lots_.front());
    lots_.pop_front();
    ClearProgress();
  }
}

void CWorkingSetDuerrHc50::DropFront() {
  if (!lots_.empty()) lots_.pop_front();
  ClearProgress();
}

void CWorkingSetDuerrHc50::ClearProgress() {
  report_done_.clear();
  pdf_done_.clear();
  report_requests_ = pdf_requests_ = 0;
}

bool CWorkingSetDuerrHc50::FrontDone() const {
  std::string front = FrontLot();
  return !front.empty() && front == report_done_ && front == pdf_done_;
}

bool CWorkingSetDuerrHc50::ReportNeeded() const {
  return !busy_ && !FrontLot().empty() && FrontLot() != report_done_;
}

bool CWorkingSetDuerrHc50::PdfNeeded() const { return !busy_ && !FrontLot().empty() && FrontLot() != pdf_done_; }

}  // namespace kelo::duerr
