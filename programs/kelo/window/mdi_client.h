// CMDIClient: the main window's document area. The pages of the documents
// fill it while any is open; without one it shows its background: a
// colour and, once attached, a picture drawn as its layout's mode says
// (CMDIClientLayout). Attached, it takes its settings from the profile
// section "MDIClient" and writes them back when it goes; a document area
// that was never attached is plain and writes nothing.
//
// GUI thread only. The pages' notebook is a child of the area.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/window.h>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "frame/app/documents/mdi_client_layout.h"
#include "frame/app/profile_settings.h"

class wxAuiNotebook;

namespace kelo::frame {

using kelo::app::COLORREF;

// The picture the main window looks for in the program's folder.
inline constexpr const char* kBackgroundPicture = "Back.bmp";
// The colour of no pixel.
inline constexpr COLORREF kNoColor = 0xFFFFFFFF;

class CMDIClient : public wxWindow {
 public:
  explicit CMDIClient(wxWindow* parent);
  // Writes the profile keys when it was attached.
  ~CMDIClient() override;

  // The notebook of the pages, a child of this window; it is shown only
  // while it holds a page.
  void SetPages(wxAuiNotebook* pages);
  // Shows or hides the pages as their number says; the documents call it
  // whenever one came or went.
  void UpdatePages();

  // The main window's start: when `picture` names a file, the area takes
  // the profile's settings, the automatic mode and that picture, with the
  // picture's top-left pixel as its colour. False, and the area stays
  // plain, when there is no such file.
  bool AttachPicture(const CString& picture);
  bool IsAttached() const { return attached_; }

  // Replaces the picture by a file's (any format the toolkit reads); the
  // one before stays when it cannot be read.
  bool LoadPicture(const CString& file);
  void SetBackgroundColor(COLORREF color);
  void SetDisplayMode(int mode);
  // kNoColor outside the picture or without one.
  COLORREF GetPicturePixel(int x, int y) const;
  // Mode 0, the work-space colour, no picture.
  void Reset();
  const kelo::app::CMDIClientLayout& GetLayout() const { return layout_; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void Draw(wxDC& dc, const wxSize& size);

  kelo::app::CMDIClientLayout layout_;
  wxImage image_;
  wxBitmap picture_;
  // The stretched picture of the last size it was drawn at.
  wxBitmap fitted_;
  wxAuiNotebook* pages_ = nullptr;
  bool attached_ = false;
};

}  // namespace kelo::frame
