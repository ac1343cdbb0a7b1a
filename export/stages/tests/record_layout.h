// The layouts an export module builds for each kind of record file, as the
// tests of the whole printout need them: the stages in their order with the
// segments of each (the record header over the device's name and the
// stage's caption, the sub-header of the record's sections, the shared
// footer; the evidence of training with its own header and signature
// footer).
#pragma once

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
#include "export/stages/tests/stage_test_support.h"
#include "store/kelo_store_file_routine_test.h"
#include "store/kelo_store_file_service_notes.h"
#include "store/kelo_store_protocols.h"

namespace kelo::layout::test {

inline constexpr char kEvidenceOfTrainingClass[] = "{C4FF535F-3EFC-45F3-B8E8-011742553E82}";

class CRecordLayoutProcess : public CStageTestProcess {
 public:
  explicit CRecordLayoutProcess(bool with_values = true) : with_values_(with_values) {}

  bool SetSettings(IUnknown* object) override {
    if (!CPrintProcess::SetSettings(object)) return false;
    Build();
    return true;
  }

 private:
  CManagedObjectPtr<CPrintSegment> Header(LONG first, LONG second, LPCSTR prefix) {
    return MakeManaged<CPrintSegmentHeaderMain>(1002, 1004, 1003, 1005, first, second, prefix);
  }

  void Build() {
    const CKeloStorage& record = GetRecord();
    auto footer = MakeManaged<CPrintSegmentFooter>(1009, 203);
    if (record.IsClass(CKeloStoreFileRoutineTest::GetClassId())) {
      auto sub = MakeManaged<CPrintSegmentHeaderSub>(nullptr);
      AddStage(MakeManaged<CPrintStageRoutineTest>(Header(2400, kNoCaption, nullptr), sub, footer));
      AddStage(MakeManaged<CPrintStageRoutineTestRecords>(1010, Header(2400, 2401, nullptr), sub, footer));
    } else if (record.IsClass(CKeloStoreFileServiceNote::GetClassId())) {
      AddStage(MakeManaged<CPrintStageServiceNote>(Header(2500, kNoCaption, nullptr),
                                                   MakeManaged<CPrintSegmentHeaderSub>(nullptr), footer));
    } else if (record.IsClass(kEvidenceOfTrainingClass)) {
      auto header = MakeManaged<CPrintSegmentHeaderMain>(
          MakeManaged<CPrintSnippetCompany>(),
          MakeManaged<CPrintSnippetTitle>(2410, 2411, nullptr, " ", 30, true),
          MakeManaged<CPrintSnippetDateTime>(1002, 1004, kNoCaption, kNoCaption));
      auto signatures = MakeManaged<CPrintSegmentFooter>(MakeManaged<CPrintSnippetSignatureHand>(5000, 0), nullptr,
                                                         MakeManaged<CPrintSnippetSignatureHand>(5001, kSignatureNoName));
      AddStage(MakeManaged<CPrintStageEvidenceOfTraining>(header, signatures, 2001, 2002, 2050));
    } else if (record.IsClass(CKeloStoreFileProtocol::GetClassId())) {
      AddStage(MakeManaged<CPrintStageAudit>(Header(1013, kNoCaption, nullptr), nullptr, footer));
    } else if (record.GetStorage(kSectionDevice).IsValid()) {
      auto sub = MakeManaged<CPrintSegmentHeaderSub>(kSectionDevice);
      AddStage(MakeManaged<CPrintStageChart>(Header(1006, 1007, kSectionDevice), sub, footer));
      AddStage(MakeManaged<CPrintStageReport>(Header(1006, 1014, kSectionDevice), sub, footer));
      AddStage(MakeManaged<CPrintStageProtocols>(Header(1006, 1013, kSectionDevice), sub, footer));
      AddStage(MakeManaged<CPrintStageUserDefinedFields>(Header(1006, 1013, kSectionDevice), sub, footer));
      if (with_values_) {
        AddStage(MakeManaged<CPrintStageValues>(1010, Header(1006, 1011, kSectionDevice), sub, footer));
      }
      AddStage(MakeManaged<CPrintStageInformation>(Header(1006, 1012, kSectionDevice), sub, footer));
    }
  }

  const bool with_values_;
};

}  // namespace kelo::layout::test
