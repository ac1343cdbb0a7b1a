#include "frame/views/view_protocol.h"

#include "platform/contracts/view_ids.h"
#include "frame/app/outputs/export_pdf.h"
#include "frame/app_windows/outputs/print_preview.h"
#include "frame/app_windows/outputs/printer_device_mode.h"
#include "engines/protocol/protocol_ids.h"
#include "platform/atl/ccomvariant.h"
#include "frame/dialogs/audit/dialog_audit_details.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "frame/views/export_printout.h"

namespace kelo::views {

using kelo::views::protocol::DIID__IGuiProtocolViewEvents;
using kelo::views::protocol::DISPID_PROTOCOL_VIEW_EVENTS_ON_DBLCLK;
using kelo::views::protocol::IGuiProtocolView;
using kelo::corelib::CKeloStorage;

namespace {

constexpr ULONG kRightAuditModify = 4;

}  // namespace

CViewProtocol::CViewProtocol(wxWindow* parent, CDocument& document) : CView(parent, document) {
  control_.Create(CLSID_ComGuiProtocolView, this, kIdProtocolView);
  control_.ConnectEvents(DIID__IGuiProtocolViewEvents, [this](DISPID event, DISPPARAMS* arguments) {
    if (event != DISPID_PROTOCOL_VIEW_EVENTS_ON_DBLCLK || !arguments || arguments->cArgs < 1) return;
    const VARIANT& item = arguments->rgvarg[arguments->cArgs - 1];
    if (item.vt != VT_UI4) return;
    // After the control's event has returned: the dialog runs a loop of
    // its own.
    const ULONG entry = item.ulVal;
    CallAfter([this, entry] { ShowDetails(entry); });
  });
}

bool CViewProtocol::GetFocusedEntry(ULONG* entry) const {
  CComPtr<IGuiProtocolView> view = control_.Query<IGuiProtocolView>();
  CComVariant item;
  if (!view || FAILED(view->GetFocusedItem(&item)) || item.vt != VT_UI4) return false;
  if (entry) *entry = item.ulVal;
  return true;
}

void CViewProtocol::ShowDetails(ULONG entry) {
  IViewHost& host = GetDocument().GetHost();
  kelo::dialogs::AuditDetailsServices services;
  services.protocol = host.GetEngineProtocol();
  services.holds_right = [&host](bool ask) {
    return host.IsRightEnabled(kelo::protocol::kObjectAuditTrail, kRightAuditModify, ask);
  };
  services.session = [&host] { return host.GetUserSession(); };
  kelo::dialogs::CDialogAuditDetails dialog(std::move(services));
  dialog.index = entry;
  if (dialog.DoModal(this) != kelo::dialogs::IDOK) return;
  if (CComPtr<IGuiProtocolView> view = control_.Query<IGuiProtocolView>()) view->Refresh();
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
  if (command == ID_CMD_AUDIT_DETAILS) {
    ULONG entry = 0;
    if (GetDocument().GetHost().IsRightEnabled(kelo::protocol::kObjectAuditTrail, kRightAuditModify, true) &&
        GetFocusedEntry(&entry))
      ShowDetails(entry);
    return true;
  }
  if (command == ID_FILE_PRINT) {
    if (std::unique_ptr<CExportPrintout> printout = MakePrintout()) RunPrintJob(this, *printout);
    return true;
  }
  if (command == ID_FILE_PRINT_PREVIEW) {
    wxPrintData data;
    kelo::app::LoadPrinterSettings(data);
    data.SetOrientation(wxPORTRAIT);
    kelo::app::ShowPrintPreview(this, MakePrintout(), MakePrintout(), data,
                                kelo::dialogs::ToWx(GetDocument().GetTitle()));
    return true;
  }
  if (command != ID_FILE_SAVE_AS_PDF) return false;
  const CKeloStorage& trail = GetDocument().GetStorage();
  if (trail.IsValid()) kelo::app::CExportPdfStorage(trail, kelo::app::CExportPdfStorage::kModeProtocol).Execute(1);
  return true;
}

std::optional<bool> CViewProtocol::GetCommandState(UINT command) {
  if (command == ID_CMD_AUDIT_DETAILS) return GetFocusedEntry(nullptr);
  if (command == ID_FILE_SAVE_AS_PDF || command == ID_FILE_PRINT || command == ID_FILE_PRINT_PREVIEW)
    return GetDocument().GetStorage().IsValid();
  return std::nullopt;
}

}  // namespace kelo::views
