// CPrintSnippetSoftwareInformation: the closing block of a process record:
// the maker, the program and the modules (name and version) that made the
// record, from its module list. The record is only read: a record without
// module list names the program alone.
#pragma once

#include "export/stages/print_snippet.h"

namespace kelo::layout {

// The maker named in the block.
inline constexpr char kSoftwareManufacturer[] = "Quorvane";
// The program named when the module list names none.
inline constexpr char kSoftwareProgram[] = "KeloDesk";

class CPrintSnippetSoftwareInformation : public CPrintSnippet {
 public:
  // Null without a record.
  kelo::corelib::CManagedObjectPtr<CRenderDivBase> CreateDiv(CPrintProcess* process, CRenderTarget* target, ULONG page) override;
};

}  // namespace kelo::layout
