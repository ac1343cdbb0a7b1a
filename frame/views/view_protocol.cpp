#include "frame/views/view_protocol.h"

#include "contracts/view_ids.h"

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

}  // namespace kelo::views
