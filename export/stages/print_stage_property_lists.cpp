#include "export/stages/print_stage_property_lists.h"

#include "export/layout/print_process.h"
#include "export/stages/line_split.h"
#include "export/stages/record_sections.h"
#include "store/kelo_store_file_routine_test.h"
#include "store/kelo_store_file_service_notes.h"
#include "store/kelo_store_service_notes.h"
#include "store/kelo_store_user_defined.h"

namespace kelo::layout {

using kelo::store::CKeloStoreFileRoutineTest;
using kelo::store::CKeloStoreFileServiceNote;
using kelo::store::CKeloStoreRoutineTest;
using kelo::store::CKeloStoreServiceNote;
using kelo::corelib::CManagedObjectPtr;

void CPrintStageRoutineTest::CollectProperties(CPrintProcess* process) {
  if (process == nullptr) return;
  CKeloStoreFileRoutineTest file(process->GetRecord());
  if (CManagedObjectPtr<CKeloStoreRoutineTest> test = file.GetRoutineTest(false, false)) {
    AddPrintable(test->GetStorage());
  }
}

CString CPrintStageRoutineTest::SplitLine(CString& text) { return SplitAtWidth(text); }

void CPrintStageUserDefinedFields::CollectProperties(CPrintProcess* process) {
  if (process == nullptr || !process->GetRecord().IsValid()) return;
  AddPrintable(process->GetRecord().GetStorage(JoinSectionPath(kSectionDevice, kSectionUserFields).GetString()));
}

CString CPrintStageUserDefinedFields::SplitLine(CString& text) { return SplitAtBreakOrWidth(text); }

void CPrintStageServiceNote::CollectProperties(CPrintProcess* process) {
  if (process == nullptr) return;
  CKeloStoreFileServiceNote file(process->GetRecord());
  if (CManagedObjectPtr<CKeloStoreServiceNote> note = file.GetServiceNote()) AddPrintable(note->GetStorage());
}

CString CPrintStageServiceNote::SplitLine(CString& text) { return SplitAtBreakOrWidth(text); }

}  // namespace kelo::layout
