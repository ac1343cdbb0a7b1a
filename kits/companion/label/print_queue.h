// The system's print queues through libcups: the printer list as the
// settings show it, and one raw job per print run or calibration. Every
// refusal comes back with CUPS's own message for the user's box.
#pragma once

#include <string>
#include <vector>

namespace kelo::label {

struct PrintQueue {
  std::string name;
  std::string make_and_model;
};

// The queues from the last the system lists to the first.
std::vector<PrintQueue> ListPrintQueues();
// "<NONE>" and then the queues' names.
std::vector<std::string> PrinterChoices();

struct PrintOutcome {
  bool ok = false;
  int job_id = 0;
  std::string error;
};

PrintOutcome SendRawJob(const std::string& printer, const std::string& title, const std::string& bytes);

}  // namespace kelo::label
