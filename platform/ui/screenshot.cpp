/*
 * Copies a window's client area into a bitmap through a memory DC and can write it as PNG.
 */
#include "platform/ui/screenshot.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/window.h>

namespace kelo::ui {

wxImage CaptureWindow(wxWindow* window) {
  if (!window || !window->IsShownOnScreen()) return wxImage();
  window->Update();
  const wxSize size = window->GetClientSize();
  if (size.x <= 0 || size.y <= 0) return wxImage();
  wxClientDC screen(window);
  wxBitmap bitmap(size);
  {
    // The inner scope ends this DC before the conversion, since a bitmap should not be read while
    // selected into one.
    wxMemoryDC memory(bitmap);
    if (!memory.Blit(0, 0, size.x, size.y, &screen, 0, 0)) return wxImage();
  }
  return bitmap.ConvertToImage();
}

bool SaveScreenshot(wxWindow* window, const std::string& path) {
  const wxImage image = CaptureWindow(window);
  if (!image.IsOk()) return false;
  // wx owns an added handler; looking first avoids registering a second one.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  return image.SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_PNG);
}

}  // namespace kelo::ui
