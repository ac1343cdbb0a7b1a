/*
 * Lists the CUPS queues and sends finished bytes to one of them as a raw job. Destinations holds
 * the list CUPS allocates and frees it at the end of its scope, so names and options are copied
 * out before then. SendRawJob looks the printer up, refuses a missing or stopped one, and then
 * creates the job, opens its single document, writes the bytes and finishes it, in that order. A
 * step that fails ends the run with a message in the outcome.
 */
#include "kits/companion/label/print_queue.h"

#include <cups/cups.h>

#include "kits/companion/label/label_settings.h"

namespace kelo::label {
namespace {

// CUPS hands over destination options as text, so the state is compared as a string.
constexpr char kStoppedState[] = "5";

class Destinations {
 public:
  // This relies on dests_ being declared before count_: members are initialised in that order, so
  // the pointer is null first and then filled by the call that yields the count. Swapped, the null
  // would overwrite the list.
  Destinations() : count_(cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_)) {}
  ~Destinations() { cupsFreeDests(count_, dests_); }
  Destinations(const Destinations&) = delete;
  Destinations& operator=(const Destinations&) = delete;

  int count() const { return count_; }
  const cups_dest_t& at(int i) const { return dests_[i]; }
  // The null instance asks for the queue itself rather than a named variant of it. The pointer
  // leads into dests_ and is valid only while this object lives.
  const cups_dest_t* Find(const std::string& name) const { return cupsGetDest(name.c_str(), nullptr, count_, dests_); }
  static std::string Option(const cups_dest_t& dest, const char* name) {
    const char* value = cupsGetOption(name, dest.num_options, dest.options);
    return value != nullptr ? value : "";
  }

 private:
  cups_dest_t* dests_ = nullptr;
  int count_ = 0;
};

std::string CupsError(const std::string& printer) {
  return "Printing on " + printer + " failed: " + cupsLastErrorString();
}

}  // namespace

std::vector<PrintQueue> ListPrintQueues() {
  const Destinations dests;
  std::vector<PrintQueue> queues;
  for (int i = dests.count() - 1; i >= 0; --i) {
    const cups_dest_t& dest = dests.at(i);
    // An instance is a second set of options for the same queue, so listing it would show the
    // printer's name twice.
    if (dest.instance != nullptr) continue;
    queues.push_back({dest.name, Destinations::Option(dest, "printer-make-and-model")});
  }
  return queues;
}

std::vector<std::string> PrinterChoices() {
  std::vector<std::string> names{kNoPrinter};
  for (PrintQueue& queue : ListPrintQueues()) names.push_back(std::move(queue.name));
  return names;
}

PrintOutcome SendRawJob(const std::string& printer, const std::string& title, const std::string& bytes) {
  PrintOutcome outcome;
  {
    // The inner block frees the destination list before the job is sent; only the copied texts in
    // outcome leave it.
    const Destinations dests;
    const cups_dest_t* dest = dests.Find(printer);
    if (dest == nullptr) {
      outcome.error = "Printing on " + printer + " failed: the printer does not exist";
      return outcome;
    }
    // A stopped queue would keep the job without a word; the user is told instead.
    if (Destinations::Option(*dest, "printer-state") == kStoppedState) {
      const std::string reason = Destinations::Option(*dest, "printer-state-reasons");
      outcome.error = "Printing on " + printer + " failed: the printer is stopped (" + reason + ")";
      return outcome;
    }
  }
  // CUPS numbers jobs from 1, so 0 means that none was created.
  outcome.job_id = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.c_str(), title.c_str(), 0, nullptr);
  if (outcome.job_id == 0) {
    outcome.error = CupsError(printer);
    return outcome;
  }
  // The raw format asks CUPS to pass the bytes on unfiltered, and the final 1 marks this as the
  // job's last document.
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer.c_str(), outcome.job_id, title.c_str(), CUPS_FORMAT_RAW, 1) !=
          HTTP_STATUS_CONTINUE ||
      cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
    // The message is taken before the request is ended, because cupsFinishDocument sets CUPS's
    // last error anew.
    outcome.error = CupsError(printer);
    static_cast<void>(cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.c_str()));  // ends the request; its error is the one above
    return outcome;
  }
  // The server's verdict on the document arrives only here, so ok is set after this check and not
  // after the write. On failure job_id still holds the created job's number.
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.c_str()) != IPP_STATUS_OK) {
    outcome.error = CupsError(printer);
    return outcome;
  }
  outcome.ok = true;
  return outcome;
}

}  // namespace kelo::label
