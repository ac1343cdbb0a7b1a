#include "export/stages/print_snippet_signature_hand.h"

#include "platform/corelib/storage_client/kelo_property.h"
#include "export/layout/print_process.h"
#include "export/stages/cell_style.h"
#include "export/stages/print_resources.h"
#include "export/stages/record_sections.h"
#include "store/kelo_store_users.h"

namespace kelo::layout {

using kelo::store::CKeloStoreUser;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

constexpr char kSignatureLine[] = "________________________________________";

}  // namespace

CManagedObjectPtr<CRenderDivBase> CPrintSnippetSignatureHand::CreateDiv(CPrintProcess* process,
                                                                        CRenderTarget* target, ULONG page) {
  if (process == nullptr) return nullptr;
  CString name;
  if ((options_ & kSignatureNoName) == 0 && process->GetRecord().IsValid()) {
    CKeloStorage user = process->GetRecord().GetStorage(kSectionUser);
    if (user.IsValid()) name = CKeloStoreUser(user).GetFullName(true);
  }
  if (name.IsEmpty()) name = " ";

  auto styles =
      MakeStyles(target, CellStyle().Font(kFontContent).FitWidth().FitHeight().Pad(PaddingOf(process)));
  auto table = MakeTable(target, CellStyle().FitHeight());
  const CString caption = LoadPrintString(process, caption_id_);
  for (LPCSTR line : {" ", name.GetString(), " ", " ", " ", " ", " ", kSignatureLine, caption.GetString()}) {
    table->SetLine(table->GetLineCount(), 0, MakeTextBox(line, styles), nullptr);
  }
  return table;
}

}  // namespace kelo::layout
