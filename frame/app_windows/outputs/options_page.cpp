/*
 * Resolves a page's version-independent ProgID to its class and creates that control in the host;
 * a failed lookup returns its code before the host is touched.
 */
#include "frame/app_windows/outputs/options_page.h"

#include "platform/atl/ccombstr.h"
#include "platform/com/class_factory.h"

namespace kelo::app {

HRESULT CreateOptionsPage(const kelo::ClassIdentity& page, wxWindow* parent, int id, kelo::ui::CViewControlHost& host) {
  CLSID clsid{};
  const HRESULT found = CLSIDFromProgID(CComBSTR(page.version_independent_prog_id), &clsid);
  return FAILED(found) ? found : host.Create(clsid, parent, id);
}

}  // namespace kelo::app
