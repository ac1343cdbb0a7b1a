/*
 * Routes a write request by its code to the matching assign function and folds that function's own
 * result type into one common outcome. The surrounding context supplies the database, folders, log
 * and settings, from which each route builds the narrower context its function takes. Two clock
 * helpers at the end give the local date and a local time stamp in seconds.
 */
#include "programs/kelocontroller/core/write_handlers.h"

#include <chrono>
#include <utility>

#include "programs/kelocontroller/assign/assignment.h"
#include "programs/kelocontroller/assign/gdt_export.h"
#include "programs/kelocontroller/assign/history.h"
#include "programs/kelocontroller/assign/transfer.h"
#include "kits/companion/wire/request_codes.h"
#include "platform/sys/clock.h"

namespace kelo::controller {
namespace {

// Without replies the answer's reply text is dropped, while the queued export and the status bits
// are still passed on.
WriteOutcome AssignmentOutcome(const assign::AssignAnswer& answer, bool replies) {
  WriteOutcome outcome;
  if (replies) outcome.reply = answer.reply;
  outcome.queued_export = answer.gdt_export;
  outcome.status_bits = answer.status_bits;
  return outcome;
}

WriteOutcome TransferOutcome(const assign::Transfer& transfer) {
  WriteOutcome outcome;
  outcome.transfer = true;
  outcome.status_bits = transfer.status_bits;
  outcome.stream = assign::TransferStream(transfer);
  return outcome;
}

assign::TransferContext TransferContextOf(const WriteContext& context) {
  assign::TransferContext transfer;
  transfer.database = context.database;
  transfer.record_folder = context.record_folder;
  transfer.program_folder = context.program_folder;
  transfer.german = context.german;
  // An empty package name leaves the default of the transfer context in place instead of
  // overwriting it with nothing.
  if (!context.package_de.empty()) transfer.package_de = context.package_de;
  if (!context.package_en.empty()) transfer.package_en = context.package_en;
  transfer.log = context.log;
  return transfer;
}

WriteOutcome StoreRelease(std::u16string_view request, const WriteContext& context) {
  const assign::ReleaseContext release{context.database, context.windows, context.record_folder, context.today,
                                       context.log, context.audit};
  assign::ReleaseOutcome stored = assign::StoreReleaseJob(release, request);
  WriteOutcome outcome;
  outcome.status_bits = stored.status_bits;
  outcome.released = std::move(stored.released);
  return outcome;
}

WriteOutcome ExportDocuments(std::u16string_view request, const WriteContext& context) {
  const assign::GdtExportContext gdt{context.database,   context.web_portal_mode,  context.gdt_path,
                                     context.gdt_prefix, context.copy_process_doc, context.gdt_stamp,
                                     context.log};
  assign::GdtExportOutcome exported = assign::ExportDocuments(gdt, request);
  WriteOutcome outcome;
  outcome.status_bits = exported.status_bits;
  // Portal documents are reported only when there are downloads and an export file was written.
  // Their folder is the one holding that file, and they carry the same stamp that was given to the
  // export.
  if (!exported.downloads.empty() && exported.file)
    outcome.portal_documents = PortalDocuments{std::move(exported.downloads), exported.file->parent_path(), context.gdt_stamp};
  return outcome;
}

}  // namespace

// An empty optional means that the code is not one of these write requests. A handled request
// always yields an outcome, even one without a reply, so callers must keep the two apart.
std::optional<WriteOutcome> AnswerWriteRequest(std::uint8_t code, std::u16string_view request,
                                               const WriteContext& context) {
  const assign::AssignContext assignment{context.database, context.web_portal_mode, context.log, context.audit};
  switch (code) {
    case kReceivePatientData:
      return AssignmentOutcome(assign::ReceivePatientData(assignment, request), false);
    case kAssignPatient:
      return AssignmentOutcome(assign::AssignPatient(assignment, request), true);
    case kStoreReleaseJob:
      return StoreRelease(request, context);
    case kChargeDocumentFile:
      return TransferOutcome(assign::ChargeDocumentTransfer(TransferContextOf(context), request));
    case kChargeHistory:
      return TransferOutcome(assign::HistoryTransfer(
          assign::HistoryContext{context.database, context.web_portal_mode, context.log}, request));
    case kExportDocuments:
      return ExportDocuments(request, context);
    case kChargeDocumentsUpdate:
      return TransferOutcome(assign::ClientUpdateTransfer(TransferContextOf(context), request));
    default: return std::nullopt;
  }
}

// The result has the type of a system day but holds the local calendar date. At 00:30 on 2 May in
// a zone two hours ahead of UTC it gives 2 May, although UTC is still at 1 May.
std::chrono::sys_days LocalToday() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return std::chrono::sys_days{std::chrono::year{now.wYear} / std::chrono::month{now.wMonth} /
                               std::chrono::day{now.wDay}};
}

std::string LocalStampSeconds() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  FILETIME file_time{};
  // This conversion applies no time zone, so the stamp counts local wall-clock seconds: two hours
  // ahead of UTC it is 7200 more than Unix time. A failed conversion gives "0".
  if (!SystemTimeToFileTime(&now, &file_time)) return "0";
  const ULONGLONG ticks = FileTimeToQuad(file_time);
  // From 1601 in 100-nanosecond steps to 1970 in seconds.
  constexpr ULONGLONG kTicksPerSecond = 10000000;
  constexpr ULONGLONG kSecondsTo1970 = 11644473600;
  // Dividing first drops the fraction of a second. One second past midnight on 1 January 1970,
  // local time, is 11644473601 whole seconds from 1601, which gives "1".
  return std::to_string(ticks / kTicksPerSecond - kSecondsTo1970);
}

}  // namespace kelo::controller
