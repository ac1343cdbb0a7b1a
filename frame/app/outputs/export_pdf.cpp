/*
 * Fills in the PDF steps that CExport::Execute calls while it runs an export, and offers
 * SaveRecordPdf, which builds such an export for a record and runs it once.
 */
#include "frame/app/outputs/export_pdf.h"

#include <utility>

#include "platform/atl/ccomvariant.h"
#include "export/pdf/export_pdf_interfaces.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/profile_settings.h"

namespace kelo::app {

using kelo::exports::pdf::IExportPdf2;
using kelo::corelib::CKeloStorage;

using kelo::exports::IExport;

namespace {

constexpr UINT kStrFilterPdf = 501;
constexpr UINT kStrWaitPdf = 4501;

}  // namespace

UINT CExportPdf::GetFilter() const { return kStrFilterPdf; }
UINT CExportPdf::GetWaitCaption() const { return kStrWaitPdf; }

CComPtr<IExport> CExportPdf::CreateModule() {
  CComPtr<IExport> module = CExport::CreateModule();
  CComPtr<IExportPdf2> registry;
  // The module keeps its settings in the program's own profile key.
  if (module && SUCCEEDED(module->QueryInterface(IExportPdf2::kIid, reinterpret_cast<void**>(&registry))) && registry)
    registry->SetRegistry(CComVariant(CProfileSettings::GetProfileKeyPath()));
  // A module that lacks IExportPdf2 is still handed back, only without the key path; null means
  // the base could not create one, and Execute then stops.
  return module;
}

CString CExportPdfRecord::GetDefaultFileName() { return RecordOutputFileName(record_, CFileSystemHandler::kindPdf); }

void CExportPdfRecord::PrepareSettings(const CKeloStorage& settings) {
  // Calling an empty std::function would throw, hence the test. Execute copies the save dialog's
  // options in after this step.
  if (prepare_) prepare_(settings);
}

CUserSession::Holder CExportPdfRecord::GetUserSession() {
  return release_session_ ? release_session_ : CExportPdf::GetUserSession();
}

bool SaveRecordPdf(const CKeloStorage& record, CUserSession::Holder release_session, bool with_dialog,
                   CExportPdfRecord::SettingsPreparer live_chart) {
  if (!record.IsValid()) return false;
  CExportPdfRecord pdf(record, std::move(release_session), std::move(live_chart));
  DWORD flags = with_dialog ? CExport::kInteractive : CExport::kNoLoginPrompt;
  // With the dialog but GetClearing() false, the flags are 1 | 2 = 3: the save dialog still
  // appears, but RunModule leaves out kSessionInteractive.
  if (!CProfileSettings::GetClearing()) flags |= CExport::kNoLoginPrompt;
  pdf.Execute(flags);
  return !pdf.GetTargetPath().IsEmpty();
}

}  // namespace kelo::app
