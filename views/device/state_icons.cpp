/*
 * Produces the bitmaps for the device states, either drawn in memory or read from the folder a
 * module has registered. ModuleStateIcons finds the folder through the registry, reads the
 * pictures in order and takes both its length and its replacements from the drawn set. An empty
 * vector means that the module has no usable set. Nothing is cached, so a call goes to the
 * registry and the disk again.
 */
#include "views/device/state_icons.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "platform/registry/registry.h"

namespace kelo::views::device {
namespace {

// An entry's position in the table below is its offset from 3000, so the order is fixed: the
// connected colour at index 5 is icon 3005.
struct OwnIcon {
  unsigned long colour;  // 0xRRGGBB
  bool marked;           // an exclamation mark on it
};

// Icons 3000 to 3007 in order.
constexpr OwnIcon kOwnIcons[] = {
    {0x808080, false},  // unknown
    {0xC8C8C8, false},  // not activated
    {0xE0C040, false},  // state 1
    {0xE08030, false},  // state 2
    {0xC03030, false},  // disconnected
    {0x30A040, false},  // connected
    {0x3060D0, false},  // recording
    {0xFF8000, true},   // not set, or alarm
};

// 0xE0C040 gives red 224, green 192 and blue 64.
wxColour Colour(unsigned long rgb) { return wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

wxBitmap DrawIcon(const OwnIcon& icon, int size) {
  wxBitmap bitmap(size, size, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetPen(wxPen(*wxBLACK, 1));
  dc.SetBrush(wxBrush(Colour(icon.colour)));
  // The one pixel of margin keeps the outline inside the bitmap.
  dc.DrawEllipse(1, 1, size - 2, size - 2);
  if (icon.marked) {
    // Sizes below 8 would give a pen of width 0, hence the minimum. At size 16 the pen is 2 wide,
    // the stroke runs from y 4 to 9 and the dot sits at y 12.
    dc.SetPen(wxPen(*wxBLACK, std::max(1, size / 8)));
    dc.DrawLine(size / 2, size / 4, size / 2, size * 3 / 5);
    dc.DrawPoint(size / 2, size * 3 / 4);
  }
  // wxWidgets wants a bitmap deselected from its DC before it is used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

// The default value of HKCR\<key>, empty when there is none.
std::string ClassValue(const std::string& key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return {};
  char text[1024] = {};
  DWORD type = 0;
  // One byte is held back so that the zero-filled buffer stays terminated even if the stored
  // string has no terminator. A longer value makes the query fail and counts as none.
  DWORD size = sizeof(text) - 1;
  const LONG status = RegQueryValueExA(handle, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(handle);
  if (status != ERROR_SUCCESS || type != REG_SZ) return {};
  return std::string(text, strnlen(text, sizeof(text)));
}

// With the module at /opt/dev/mod.so, a registered "icons" becomes /opt/dev/icons.
std::string IconFolder(const std::string& module_class) {
  const std::string key = "CLSID\\" + module_class;
  const std::string named = ClassValue(key + "\\StateIcons");
  if (named.empty()) return {};
  wxFileName folder = wxFileName::DirName(wxString::FromUTF8(named));
  if (folder.IsRelative()) {
    const std::string module = ClassValue(key + "\\InprocServer32");
    if (module.empty()) return {};
    folder.MakeAbsolute(wxFileName(wxString::FromUTF8(module)).GetPath());
  }
  return folder.GetPath().utf8_string();
}

// Gives an invalid bitmap on failure, which the caller tests with IsOk. The PNG handler of wxImage
// must be registered by then, or the files count as unreadable.
wxBitmap ReadIcon(const std::string& folder, int id, int size) {
  const wxString path = wxFileName(wxString::FromUTF8(folder), wxString::Format("%d.png", id)).GetFullPath();
  if (!wxFileName::FileExists(path)) return {};
  wxImage image;
  if (!image.LoadFile(path, wxBITMAP_TYPE_PNG) || !image.IsOk()) return {};
  if (image.GetWidth() != size || image.GetHeight() != size) image.Rescale(size, size, wxIMAGE_QUALITY_HIGH);
  return wxBitmap(image, 24);
}

}  // namespace

std::vector<wxBitmap> OwnStateIcons(int size) {
  std::vector<wxBitmap> icons;
  for (const OwnIcon& icon : kOwnIcons) icons.push_back(DrawIcon(icon, size));
  return icons;
}

std::vector<wxBitmap> ModuleStateIcons(const std::string& module_class, int size) {
  if (module_class.empty()) return {};
  const std::string folder = IconFolder(module_class);
  if (folder.empty()) return {};
  std::vector<wxBitmap> icons;
  const std::vector<wxBitmap> own = OwnStateIcons(size);
  for (int offset = 0; offset < static_cast<int>(own.size()); ++offset) {
    wxBitmap icon = ReadIcon(folder, kFirstStateIcon + offset, size);
    if (!icon.IsOk()) {
      if (offset == 0) return {};
      icon = own[offset];
    }
    icons.push_back(icon);
  }
  return icons;
}

}  // namespace kelo::views::device
