/*
 * Picks the check for a request code and turns its answer into reply text and status bits, logging
 * failures on the way. The assignment and usage checks share CheckReplyOf, which logs the refusal
 * and then builds the reply; the patient search passes its answer through, and the material reply
 * is converted from UTF-8. A code not handled here gives no reply at all, which the caller can
 * tell from an empty one.
 */
#include "programs/kelocontroller/core/read_handlers.h"

#include "kits/companion/wire/request_codes.h"
#include "kits/companion/service/text_catalog.h"
#include "kits/companion/jobs/charge_checks.h"
#include "kits/companion/jobs/material_check.h"
#include "kits/companion/jobs/patient_search.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

// What a log line shows of a request: the scan after its tag.
std::string ScannedPart(std::u16string_view request) {
  // Only the first \x03 counts; without one the whole request is shown.
  const std::size_t separator = request.find(u'\x03');
  if (separator != std::u16string_view::npos) request.remove_prefix(separator + 1);
  return text::Utf16ToUtf8(request);
}

void LogRefusal(const CheckAnswer& answer, std::u16string_view request, const JobLog& log) {
  switch (answer.result) {
    case CheckResult::kOk: return;
    case CheckResult::kNotReleased: log(Tr("Error: Charge number is NOT released: ") + ScannedPart(request) + "\n"); return;
    case CheckResult::kNotSterile: log(Tr("Error: Instruments are not sterile: ") + ScannedPart(request) + "\n"); return;
    case CheckResult::kExpired: log(Tr("Error: expiration date has exceeded: ") + ScannedPart(request) + "\n"); return;
    // Unlike the other refusals, this line shows the whole request, with whatever stands before
    // the separator.
    case CheckResult::kNoAssignment:
      log(Tr("Error: Charge number does not exist or was not assigned yet: ") + text::Utf16ToUtf8(request) + "\n");
      return;
    // Both leave the switch for the line after it.
    case CheckResult::kUnknownCode:
    case CheckResult::kNotChecked: break;
  }
  log(Tr("Error: Charge number does NOT exist: ") + ScannedPart(request) + "\n");
}

ReadReply CheckReplyOf(const CheckAnswer& answer, std::u16string_view request, const JobLog& log) {
  LogRefusal(answer, request, log);
  return {CheckReply(answer), answer.status_bits};
}

}  // namespace

std::optional<ReadReply> AnswerReadRequest(std::uint8_t code, std::u16string_view request, const ReadContext& context) {
  switch (code) {
    case kCheckAssignment:
      return CheckReplyOf(CheckAssignment(context.database, request, context.web_portal_mode, context.log), request,
                          context.log);
    case kCheckUsage:
      return CheckReplyOf(CheckUsage(context.database, request, LocalTimeStamp(), context.log), request, context.log);
    case kSearchPatients: {
      const PatientSearchAnswer answer = SearchPatients(context.database, request, context.log);
      return ReadReply{answer.reply, answer.status_bits};
    }
    case kMaterialData: {
      MaterialAnswer answer = CheckMaterial(context.database, request, context.log);
      // The bit is added to those the check set itself, and the reply still goes back after a
      // failure.
      if (answer.result != 0) {
        answer.status_bits |= kStatusMaterialData;
        context.log(Tr("Error when sending material data!") + "\n");
      }
      return ReadReply{text::Utf8ToUtf16(answer.reply), answer.status_bits};
    }
    default: return std::nullopt;
  }
}

}  // namespace kelo::controller
