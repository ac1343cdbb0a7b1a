#include "frame/views/view_protocol.h"

#include "contracts/view_ids.h"
#include "frame/app/outputs/export_pdf.h"
#include "frame/dialogs/dialog_texts.h"
#include "frame/views/export_printout.h"

namespace kelo::views {

CViewProtocol::CViewProtocol(wxWindow* parent, CDocument& document) : CView(parent, document) {
  control_.Create(CLSID_ComGuiProtocolView, this, kIdProtocolView);
}

CViewProtocol::~CViewProtocol() {
  if (CComPtr<IGuiProtocolView> view = control_.Query<IGuiProtocolView>()) view->SetStorage(nullptr);
}

void CViewProtocol::OnUpdate() {
  const CKeloStorage& storage = GetDocument().GetStorage();
  if (!storage.IsValid() || storage.GetUnknown() == bound_) return;
  CComPtr<IGuiProtocolView> view = control_.Query<IGuiProtocolView>();
  if (!view) return;
  view->SetStorage(storage.GetDispatch());
  bound_ = storage.GetUnknown();
}

std::unique_ptr<CExportPrintout> CViewProtocol::MakePrintout() {
  return std::make_unique<CExportPrintout>(kelo::dialogs::ToWx(GetDocument().GetTitle()), GetDocument().GetStorage(),
                                           false);
}

bool CViewProtocol::OnCommand(UINT command) {
  if (command == ID_FILE_PRINT) {
    if (std::unique_ptr<CExportPrintout> printout = MakePrintout()) RunPrintJob(this, *printout);
    return true;
  }
  if (command != ID_FILE_SAVE_AS_PDF) return false;
  const CKeloStorage& trail = GetDocument().GetStorage();
  if (trail.IsValid()) kelo::app::CExportPdfStorage(trail, kelo::app::CExportPdfStorage::kModeProtocol).Execute(1);
  return true;
}

std::optional<bool> CViewProtocol::GetCommandState(UINT command) {
  if (command == ID_FILE_SAVE_AS_PDF || command == ID_FILE_PRINT) return GetDocument().GetStorage().IsValid();
  return std::nullopt;
}

}  // namespace kelo::views
