/*
 * Hosts the property view control in a panel, hands it a record's storage and turns its events
 * into one "edited" callback. OnUpdate binds the storage; the control then reports back through
 * the sink to OnViewEvent, which compares each committed value with the one kept from the last
 * selection or commit. Without the control, the methods that need it do nothing or return false.
 */
#include "frame/documents/view_process_data.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/contracts/view_ids.h"
#include "platform/contracts/view_interfaces.h"
#include "kits/dialog_kit/dialog_texts.h"

namespace kelo::documents {

using kelo::views::DIID__IGuiPropertyViewEvents;
using kelo::views::DISPID_PROPERTY_VIEW_ON_CHANGED;
using kelo::views::IGuiPropertyView;
using kelo::views::IGuiPropertyView2;
using kelo::views::pvniSelectionChanged;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

// The view's events the record window follows: a value committed, the
// selection moved.
constexpr ULONG kNotifyCommittedAndSelection = 4 | 512;
// An event number, compared with the type argument of an event. It is no bit of the mask above,
// whose value is 516.
constexpr ULONG kEventCommitted = 3;

}  // namespace

CViewProcessData::CViewProcessData(wxWindow* parent) : wxPanel(parent) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  if (SUCCEEDED(host_.Create(kelo::views::CLSID_ComGuiPropertyView, this, kIdPropertyView)) && host_.GetWindow()) {
    sizer->Add(host_.GetWindow(), 1, wxEXPAND);
    // The handler captures this panel, so the sink has to be disconnected before the panel goes.
    sink_ = MakeComObject<kelo::dialogs::CEventSink>(
        DIID__IGuiPropertyViewEvents, [this](DISPID id, DISPPARAMS* arguments) { OnViewEvent(id, arguments); });
    sink_->Connect(host_.GetControl());
  } else {
    missing_ = new wxStaticText(this, wxID_ANY, kelo::dialogs::ToWx(kelo::dialogs::LoadDialogText(kStrControlNotCreated)));
    sizer->Add(missing_, 0, wxALL, 12);
  }
  SetSizer(sizer);
}

CViewProcessData::~CViewProcessData() {
  // First of all, so that nothing the control reports while it lets go of its storage can reach
  // edited_, whose owner may already be half destroyed.
  if (sink_) sink_->Disconnect();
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
  // Mode, type and mask are sent on every update, before the storage; only the binding below is
  // skipped for a record already bound.
  view->SetMode(kPropertyViewMode);
  view->SetPropertyType(kPropertyViewRecordType);
  if (CComPtr<IGuiPropertyView2> events = host_.Query<IGuiPropertyView2>())
    events->SetNotifyMask(kNotifyCommittedAndSelection);
  // COM gives one object one IUnknown, so its address tells whether this is the same record. An
  // invalid record leaves the earlier binding in place, and a failed SetStorage leaves bound_
  // alone, so the next update tries again.
  const auto identity = reinterpret_cast<std::uintptr_t>(record.GetUnknown());
  if (!record.IsValid() || identity == bound_) return;
  if (SUCCEEDED(view->SetStorage(record.GetDispatch()))) {
    bound_ = identity;
    ++binds_;
  }
}

void CViewProcessData::CommitEdit() {
  if (CComPtr<IGuiPropertyView> view = host_.Query<IGuiPropertyView>()) view->Commit();
}

bool CViewProcessData::IsEditing() const {
  CComPtr<IGuiPropertyView2> view = host_.Query<IGuiPropertyView2>();
  CComVariant dirty;
  // Any answer but a VT_BOOL of VARIANT_TRUE counts as not editing.
  return view && SUCCEEDED(view->IsDirty(&dirty)) && dirty.vt == VT_BOOL && dirty.boolVal == VARIANT_TRUE;
}

void CViewProcessData::OnViewEvent(DISPID id, DISPPARAMS* arguments) {
  if (id != DISPID_PROPERTY_VIEW_ON_CHANGED || !arguments || arguments->cArgs < 2) return;
  // The arguments come last first: the item, then the type.
  CComVariant type(arguments->rgvarg[1]);
  if (FAILED(type.ChangeType(VT_UI4))) return;
  const CKeloProperty property(arguments->rgvarg[0]);
  if (type.ulVal == pvniSelectionChanged) {
    selected_ = property;
    selected_value_ = property.IsValid() ? property.GetValue() : CComVariant();
    return;
  }
  if (type.ulVal != kEventCommitted || !property.IsValid()) return;
  const CComVariant value = property.GetValue();
  // A property other than the selected one counts as changed, as no earlier value of it is known.
  // With "A" selected, committing "A" tells nothing; committing "B" calls edited_ and makes "B"
  // the value the next commit is compared with.
  const bool changed = property.GetInterface() != selected_.GetInterface() || !(value == selected_value_);
  selected_ = property;
  selected_value_ = value;
  if (changed && edited_) edited_();
}

}  // namespace kelo::documents
