#include "export/stages/record_layouts.h"

#include "export/stages/print_segment_footer.h"
#include "export/stages/print_segment_header_main.h"
#include "export/stages/print_segment_header_sub.h"
#include "export/stages/print_snippet_date_time.h"
#include "export/stages/print_snippet_sections.h"
#include "export/stages/print_snippet_signature_hand.h"
#include "export/stages/print_snippet_title.h"
#include "export/stages/print_stage_audit.h"
#include "export/stages/print_stage_chart.h"
#include "export/stages/print_stage_evidence_of_training.h"
#include "export/stages/print_stage_information.h"
#include "export/stages/print_stage_property_lists.h"
#include "export/stages/print_stage_protocols.h"
#include "export/stages/print_stage_report.h"
#include "export/stages/print_stage_routine_test_records.h"
#include "export/stages/print_stage_values.h"
#include "export/stages/record_sections.h"
#include "store/kelo_store_file_routine_test.h"
#include "store/kelo_store_file_service_notes.h"
#include "store/kelo_store_protocols.h"

namespace kelo::layout {

using kelo::store::CKeloStoreFileProtocol;
using kelo::store::CKeloStoreFileRoutineTest;
using kelo::store::CKeloStoreFileServiceNote;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// String ids of the modules' string tables.
constexpr LONG kDateFormat = 1002;
constexpr LONG kDateCaption = 1004;
constexpr LONG kTimeFormat = 1003;
constexpr LONG kTimeCaption = 1005;
constexpr LONG kParametersTitle = 1006;
constexpr LONG kChartTitle = 1007;
constexpr LONG kPageNumber = 1009;
constexpr LONG kDateTimeColumn = 1010;
constexpr LONG kValuesTitle = 1011;
constexpr LONG kInformationTitle = 1012;
constexpr LONG kProtocolsTitle = 1013;
constexpr LONG kReportTitle = 1014;
constexpr LONG kAppointmentText = 2001;
constexpr LONG kPasswordText = 2002;
constexpr LONG kCertificateLine = 2050;
constexpr LONG kRoutineTestTitle = 2400;
constexpr LONG kRoutineTestRecords = 2401;
constexpr LONG kTrainingTitle = 2410;
constexpr LONG kTrainingSubtitle = 2411;
constexpr LONG kServiceNoteTitle = 2500;
constexpr LONG kSignature = 5000;
constexpr LONG kSignatureOperator = 5001;
constexpr ULONG kTitleLineLength = 30;

CManagedObjectPtr<CPrintSegment> Header(LONG first, LONG second, LPCSTR prefix) {
  return MakeManaged<CPrintSegmentHeaderMain>(kDateFormat, kDateCaption, kTimeFormat, kTimeCaption, first, second,
                                              prefix);
}

void BuildRoutineTest(CPrintProcess& process, CPrintSegment* footer) {
  auto sub = MakeManaged<CPrintSegmentHeaderSub>(nullptr);
  process.AddStage(MakeManaged<CPrintStageRoutineTest>(Header(kRoutineTestTitle, kNoCaption, nullptr), sub, footer));
  process.AddStage(MakeManaged<CPrintStageRoutineTestRecords>(
      kDateTimeColumn, Header(kRoutineTestTitle, kRoutineTestRecords, nullptr), sub, footer));
}

void BuildEvidenceOfTraining(CPrintProcess& process) {
  auto header = MakeManaged<CPrintSegmentHeaderMain>(
      MakeManaged<CPrintSnippetCompany>(),
      MakeManaged<CPrintSnippetTitle>(kTrainingTitle, kTrainingSubtitle, nullptr, " ", kTitleLineLength, true),
      MakeManaged<CPrintSnippetDateTime>(kDateFormat, kDateCaption, kNoCaption, kNoCaption));
  auto signatures = MakeManaged<CPrintSegmentFooter>(
      MakeManaged<CPrintSnippetSignatureHand>(kSignature, 0), nullptr,
      MakeManaged<CPrintSnippetSignatureHand>(kSignatureOperator, kSignatureNoName));
  process.AddStage(MakeManaged<CPrintStageEvidenceOfTraining>(header, signatures, kAppointmentText, kPasswordText,
                                                              kCertificateLine));
}

void BuildProcessRecord(CPrintProcess& process, CPrintSegment* footer, const RecordLayoutOptions& options) {
  auto sub = MakeManaged<CPrintSegmentHeaderSub>(kSectionDevice);
  auto header = [](LONG title) { return Header(kParametersTitle, title, kSectionDevice); };
  if (options.chart) process.AddStage(MakeManaged<CPrintStageChart>(header(kChartTitle), sub, footer));
  if (options.report) process.AddStage(MakeManaged<CPrintStageReport>(header(kReportTitle), sub, footer));
  if (options.protocols) process.AddStage(MakeManaged<CPrintStageProtocols>(header(kProtocolsTitle), sub, footer));
  if (options.user_defined_fields)
    process.AddStage(MakeManaged<CPrintStageUserDefinedFields>(header(kProtocolsTitle), sub, footer));
  if (options.values)
    process.AddStage(MakeManaged<CPrintStageValues>(kDateTimeColumn, header(kValuesTitle), sub, footer));
  if (options.information)
    process.AddStage(MakeManaged<CPrintStageInformation>(header(kInformationTitle), sub, footer));
}

}  // namespace

RecordLayoutKind BuildRecordLayout(CPrintProcess& process, const RecordLayoutOptions& options) {
  const CKeloStorage& record = process.GetRecord();
  if (!record.IsValid()) return RecordLayoutKind::kNone;
  auto footer = MakeManaged<CPrintSegmentFooter>(kPageNumber, options.footer_logo_id);
  if (record.IsClass(CKeloStoreFileRoutineTest::GetClassId())) {
    BuildRoutineTest(process, footer);
    return RecordLayoutKind::kRoutineTest;
  }
  if (options.service_note_layout && record.IsClass(CKeloStoreFileServiceNote::GetClassId())) {
    process.AddStage(MakeManaged<CPrintStageServiceNote>(Header(kServiceNoteTitle, kNoCaption, nullptr),
                                                         MakeManaged<CPrintSegmentHeaderSub>(nullptr), footer));
    return RecordLayoutKind::kServiceNote;
  }
  if (record.IsClass(kEvidenceOfTrainingClass)) {
    BuildEvidenceOfTraining(process);
    return RecordLayoutKind::kEvidenceOfTraining;
  }
  if (record.IsClass(CKeloStoreFileProtocol::GetClassId())) {
    process.AddStage(MakeManaged<CPrintStageAudit>(Header(kProtocolsTitle, kNoCaption, nullptr), nullptr, footer));
    return RecordLayoutKind::kAuditTrail;
  }
  if (!record.GetStorage(kSectionDevice).IsValid()) return RecordLayoutKind::kNone;
  BuildProcessRecord(process, footer, options);
  return RecordLayoutKind::kProcessRecord;
}

}  // namespace kelo::layout
