#include "platform/ui/screenshot.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/window.h>

namespace kelo::ui {

bool SaveScreenshot(wxWindow* window, const std::string& path) {
  if (!window || !window->IsShownOnScreen()) return false;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  window->Update();
  const wxSize size = window->GetClientSize();
  if (size.x <= 0 || size.y <= 0) return false;
  wxClientDC screen(window);
  wxBitmap bitmap(size);
  {
    wxMemoryDC memory(bitmap);
    if (!memory.Blit(0, 0, size.x, size.y, &screen, 0, 0)) return false;
  }
  return bitmap.ConvertToImage().SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_PNG);
}

}  // namespace kelo::ui
