#include "export/stages/print_resources.h"

#include "export/layout/print_process.h"

namespace kelo::layout {

CString CPrintResources::GetString(LONG id) const {
  auto found = strings_.find(id);
  return found == strings_.end() ? CString() : found->second;
}

const PrintBitmap* CPrintResources::GetBitmap(LONG id) const {
  auto found = bitmaps_.find(id);
  return found == bitmaps_.end() ? nullptr : &found->second;
}

CPrintResources* GetPrintResources(const CPrintProcess* process) {
  if (process == nullptr) return nullptr;
  return dynamic_cast<CPrintResources*>(process->GetNamedObject(kPrintResourcesName));
}

CString LoadPrintString(const CPrintProcess* process, LONG id) {
  const CPrintResources* resources = GetPrintResources(process);
  return resources ? resources->GetString(id) : CString();
}

}  // namespace kelo::layout
