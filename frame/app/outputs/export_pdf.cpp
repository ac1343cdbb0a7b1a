#include "frame/app/outputs/export_pdf.h"

#include "platform/atl/ccomvariant.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"

namespace kelo::app {

namespace {

constexpr UINT kStrFilterPdf = 501;
constexpr UINT kStrWaitPdf = 4501;

// The PDF module's second interface, which takes the program's profile key.
struct IExportPdf2 : IDispatch {
  KELO_IID(0xD98A04B1, 0x53FB, 0x4CC8, 0xA5, 0xE9, 0x27, 0x72, 0xDE, 0xE3, 0xEA, 0xF4);
  using Base = IDispatch;
  virtual HRESULT SetRegistry(VARIANT Registry) = 0;
};

}  // namespace

UINT CExportPdf::GetFilter() const { return kStrFilterPdf; }
UINT CExportPdf::GetWaitCaption() const { return kStrWaitPdf; }

CComPtr<IExport> CExportPdf::CreateModule() {
  CComPtr<IExport> module = CExport::CreateModule();
  CComPtr<IExportPdf2> registry;
  CKeloApp* app = CKeloApp::GetApp();
  if (module && app && SUCCEEDED(module->QueryInterface(IExportPdf2::kIid, reinterpret_cast<void**>(&registry))) &&
      registry)
    registry->SetRegistry(CComVariant(app->GetRegistryPath()));
  return module;
}

CString CExportPdfRecord::GetDefaultFileName() { return RecordOutputFileName(record_, CFileSystemHandler::kindPdf); }

}  // namespace kelo::app
