#include "frame/views/view_property_document.h"

#include "platform/atl/ccomvariant.h"
#include "platform/contracts/view_ids.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "platform/contracts/view_interfaces.h"
#include "frame/app/outputs/export_pdf.h"
#include "frame/app/profile_settings.h"
#include "frame/views/documents.h"
#include "frame/views/export_printout.h"
#include "frame/views/view_command_ids.h"
#include "store/kelo_store_file_service_notes.h"
#include "store/kelo_store_service_notes.h"

namespace kelo::views {

using kelo::store::CKeloStoreFileServiceNotes;
using kelo::store::CKeloStoreServiceNote;
using kelo::store::CKeloStoreServiceNotes;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

constexpr int kDefaultDueColour = 3289855;

}  // namespace

CViewPropertySection::CViewPropertySection(wxWindow* parent, CDocument& document) : CView(parent, document) {
  control_.Create(CLSID_ComGuiPropertyView, this, kIdPropertyView);
}

CViewPropertySection::~CViewPropertySection() {
  if (CComPtr<IGuiPropertyView> view = control_.Query<IGuiPropertyView>()) view->SetStorage(nullptr);
}

// Listening and editable: mode 3 with the read-only bit taken off again.
void CViewPropertySection::OnUpdate() {
  CComPtr<IGuiPropertyView> view = control_.Query<IGuiPropertyView>();
  if (!GetDocument().GetStorage().IsValid() || !view) return;
  view->SetMode(pvmListen | pvmReadOnly);
  ULONG mode = 0;
  if (SUCCEEDED(view->GetMode(&mode)) && (mode & pvmReadOnly) != 0) view->SetMode(mode & ~ULONG{pvmReadOnly});
  const CKeloStorage section = GetSection();
  view->SetStorage(section.IsValid() ? section.GetDispatch() : nullptr);
  OnBound();
}

bool CViewPropertySection::OnCommand(UINT command) {
  switch (command) {
    case ID_FILE_PRINT:
      if (std::unique_ptr<CExportPrintout> printout = MakePrintout()) RunPrintJob(this, *printout);
      return true;
    case ID_FILE_SAVE_AS_PDF:
      SavePdf(kelo::app::CExport::kInteractive);
      return true;
    case ID_FILE_SAVE_AS_PDF_DIRECT:
      SavePdf(0);
      return true;
    default:
      return false;
  }
}

CKeloStorage CViewRoutineTest::GetSection() const { return GetDocument().GetStorage().GetStorage(kClassRoutineTestSection); }

std::unique_ptr<CExportPrintout> CViewRoutineTest::MakePrintout() {
  if (auto* document = dynamic_cast<CDocRoutineTest*>(&GetDocument())) document->PrepareExport();
  return std::make_unique<CExportPrintout>(kelo::dialogs::ToWx(GetDocument().GetTitle()), GetDocument().GetStorage(),
                                           true);
}

void CViewRoutineTest::SavePdf(DWORD flags) {
  if (auto* document = dynamic_cast<CDocRoutineTest*>(&GetDocument()))
    kelo::app::CExportPdfRoutineTest(*document).Execute(flags);
}

std::optional<bool> CViewRoutineTest::GetCommandState(UINT command) {
  if (command == ID_FILE_PRINT || command == ID_FILE_SAVE_AS_PDF) return GetDocument().GetStorage().IsValid();
  return std::nullopt;
}

CKeloStorage CViewServiceNote::GetSection() const { return GetDocument().GetStorage().GetStorage(kClassServiceNoteList); }

CComVariant CViewServiceNote::GetFocusedNote() const {
  CComVariant item;
  CComPtr<IGuiPropertyView> view = control_.Query<IGuiPropertyView>();
  if (view && FAILED(view->GetFocusedItem(&item))) item.Clear();
  return item;
}

std::unique_ptr<CExportPrintout> CViewServiceNote::MakePrintout() {
  auto* document = dynamic_cast<CDocServiceNote*>(&GetDocument());
  const CKeloStorage file = document ? document->GetNoteFile(false) : CKeloStorage();
  return std::make_unique<CExportPrintout>(kelo::dialogs::ToWx(GetDocument().GetTitle()), file, true);
}

void CViewServiceNote::SavePdf(DWORD flags) {
  if (auto* document = dynamic_cast<CDocServiceNote*>(&GetDocument()))
    kelo::app::CExportPdfServiceNote(*document).Execute(flags);
}

std::optional<bool> CViewServiceNote::GetCommandState(UINT command) {
  if (command != ID_FILE_PRINT && command != ID_FILE_SAVE_AS_PDF) return std::nullopt;
  auto* document = dynamic_cast<CDocServiceNote*>(&GetDocument());
  return document && document->GetSelectedNote().IsValid();
}

void CViewServiceNote::OnBound() {
  CComPtr<IGuiPropertyView> view = control_.Query<IGuiPropertyView>();
  CKeloStoreFileServiceNotes file(GetDocument().GetStorage());
  if (!view || !CKeloStoreFileServiceNotes::IsKindOf(GetDocument().GetStorage())) return;
  CManagedObjectPtr<CKeloStoreServiceNotes> notes = file.GetServiceNotes(false, false);
  if (!notes) return;
  const ULONG due = static_cast<ULONG>(kelo::app::CProfileSettings::GetProfileInt("Surface", "ColorReleaseNo", kDefaultDueColour));
  for (CManagedObjectPtr<CKeloStoreServiceNote> note = notes->GetFirst(); note; note = notes->GetNext()) {
    const CKeloProperty caption = note->GetStorage().GetProperty(3);
    if (!caption.IsValid()) continue;
    CComVariant item;
    item.vt = VT_DISPATCH;
    item.pdispVal = caption.GetInterface();
    item.pdispVal->AddRef();
    ULONG colour = due;
    view->Highlight(item, note->TestState(false) ? &colour : nullptr);
  }
}

}  // namespace kelo::views
