#include "frame/documents/view_process_data.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "contracts/view_ids.h"
#include "contracts/view_interfaces.h"
#include "frame/dialogs/dialog_texts.h"

namespace kelo::documents {

CViewProcessData::CViewProcessData(wxWindow* parent) : wxPanel(parent) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  if (SUCCEEDED(host_.Create(kelo::views::CLSID_ComGuiPropertyView, this, kIdPropertyView)) && host_.GetWindow()) {
    sizer->Add(host_.GetWindow(), 1, wxEXPAND);
  } else {
    missing_ = new wxStaticText(this, wxID_ANY, kelo::dialogs::ToWx(kelo::dialogs::LoadDialogText(kStrControlNotCreated)));
    sizer->Add(missing_, 0, wxALL, 12);
  }
  SetSizer(sizer);
}

CViewProcessData::~CViewProcessData() {
  CComPtr<IGuiPropertyView> view = host_.Query<IGuiPropertyView>();
  if (!view) return;
  // A tracking control holds the mouse: it lets go before its window goes.
  view->StopTracking(VARIANT_FALSE);
  view->SetStorage(nullptr);
}

bool CViewProcessData::StartTracking() {
  CComPtr<IGuiPropertyView> view = host_.Query<IGuiPropertyView>();
  return view && SUCCEEDED(view->StartTracking());
}

void CViewProcessData::OnUpdate(const CKeloStorage& record) {
  CComPtr<IGuiPropertyView> view = host_.Query<IGuiPropertyView>();
  if (!view) return;
  view->SetMode(kPropertyViewMode);
  view->SetPropertyType(kPropertyViewRecordType);
  const auto identity = reinterpret_cast<std::uintptr_t>(record.GetUnknown());
  if (!record.IsValid() || identity == bound_) return;
  if (SUCCEEDED(view->SetStorage(record.GetDispatch()))) {
    bound_ = identity;
    ++binds_;
  }
}

}  // namespace kelo::documents
