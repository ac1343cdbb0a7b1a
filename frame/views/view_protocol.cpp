#include "frame/views/view_protocol.h"

#include "contracts/view_ids.h"
#include "frame/app/outputs/export_pdf.h"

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

bool CViewProtocol::OnCommand(UINT command) {
  if (command != ID_FILE_SAVE_AS_PDF) return false;
  const CKeloStorage& trail = GetDocument().GetStorage();
  if (trail.IsValid()) kelo::app::CExportPdfStorage(trail, kelo::app::CExportPdfStorage::kModeProtocol).Execute(1);
  return true;
}

std::optional<bool> CViewProtocol::GetCommandState(UINT command) {
  if (command == ID_FILE_SAVE_AS_PDF) return GetDocument().GetStorage().IsValid();
  return std::nullopt;
}

}  // namespace kelo::views
