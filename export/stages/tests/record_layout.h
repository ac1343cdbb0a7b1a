// The layouts an export module builds for each kind of record file, as the
// tests of the whole printout need them: the shared record layouts on the
// stage tests' process.
#pragma once

#include "export/stages/record_layouts.h"
#include "export/stages/tests/stage_test_support.h"
#include "store/kelo_store_file_routine_test.h"
#include "store/kelo_store_file_service_notes.h"
#include "store/kelo_store_protocols.h"

namespace kelo::layout::test {

using kelo::layout::kEvidenceOfTrainingClass;

class CRecordLayoutProcess : public CStageTestProcess {
 public:
  explicit CRecordLayoutProcess(bool with_values = true) { options_.values = with_values; }

  bool SetSettings(IUnknown* object) override {
    if (!CPrintProcess::SetSettings(object)) return false;
    BuildRecordLayout(*this, options_);
    return true;
  }

 private:
  RecordLayoutOptions options_;
};

}  // namespace kelo::layout::test
