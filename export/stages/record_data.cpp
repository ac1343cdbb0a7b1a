#include "export/stages/record_data.h"

#include "export/layout/print_process.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_stages.h"

namespace kelo::layout {

using kelo::store::CKeloStoreStage;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreRecord;

CManagedObjectPtr<CKeloStoreDevice> DeviceOf(const CPrintProcess* process) {
  if (process == nullptr || !process->GetRecord().IsValid()) return nullptr;
  CKeloStoreRecord record(process->GetRecord());
  return record.GetDevice();
}

CString LimitText(CString text, LONG limit) {
  if (limit >= 3 && text.GetLength() > limit) {
    text = text.Left(limit - 3);
    text += "...";
  }
  return text;
}

CString StageName(const CString& stage_names, ULONG code, LONG limit) {
  CString name = CKeloStoreStage::FormatLine(static_cast<LONG>(code), stage_names.GetString());
  name.TrimRight();
  return LimitText(name, limit);
}

}  // namespace kelo::layout
