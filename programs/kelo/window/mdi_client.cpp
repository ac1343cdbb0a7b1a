#include "programs/kelo/window/mdi_client.h"

#include <filesystem>

#include <wx/aui/auibook.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#include "platform/corelib/system/file_helpers.h"

namespace kelo::frame {
namespace {

wxColour ToColour(COLORREF color) {
  return wxColour(static_cast<unsigned char>(color & 0xFF), static_cast<unsigned char>((color >> 8) & 0xFF),
                  static_cast<unsigned char>((color >> 16) & 0xFF));
}

}  // namespace

CMDIClient::CMDIClient(wxWindow* parent) : wxWindow(parent, wxID_ANY) {
  // Everything is painted here; the toolkit erases nothing.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CMDIClient::OnPaint, this);
  Bind(wxEVT_SIZE, &CMDIClient::OnSize, this);
  Reset();
}

CMDIClient::~CMDIClient() {
  if (attached_) layout_.Save();
}

void CMDIClient::SetPages(wxAuiNotebook* pages) {
  pages_ = pages;
  if (!pages_) return;
  // The page is gone only after the event.
  pages_->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSED, [this](wxAuiNotebookEvent& event) {
    CallAfter([this] { UpdatePages(); });
    event.Skip();
  });
  pages_->SetSize(GetClientSize());
  UpdatePages();
}

void CMDIClient::UpdatePages() {
  if (!pages_) return;
  const bool any = pages_->GetPageCount() > 0;
  if (any == pages_->IsShown()) return;
  pages_->Show(any);
  if (any) pages_->SetSize(GetClientSize());
  Refresh();
}

bool CMDIClient::AttachPicture(const CString& picture) {
  std::error_code error;
  if (picture.IsEmpty() || !std::filesystem::is_regular_file(kelo::corelib::NativePath(picture), error)) return false;
  attached_ = true;
  layout_.Load();
  const CString remembered = layout_.GetPictureFile();
  if (!remembered.IsEmpty() && remembered != picture) LoadPicture(remembered);
  SetDisplayMode(kelo::app::CMDIClientLayout::kAutomatic);
  if (LoadPicture(picture)) SetBackgroundColor(GetPicturePixel(0, 0));
  return true;
}

bool CMDIClient::LoadPicture(const CString& file) {
  wxImage image;
  {
    // A file the toolkit cannot read is no picture; it says so only here.
    wxLogNull quiet;
    if (!image.LoadFile(wxString::FromUTF8(kelo::corelib::NativePath(file)), wxBITMAP_TYPE_ANY) || !image.IsOk())
      return false;
  }
  image_ = image;
  picture_ = wxBitmap(image_);
  fitted_ = wxBitmap();
  layout_.SetPicture(file, image_.GetWidth(), image_.GetHeight());
  Refresh();
  return true;
}

void CMDIClient::SetBackgroundColor(COLORREF color) {
  layout_.SetBackgroundColor(color);
  Refresh();
}

void CMDIClient::SetDisplayMode(int mode) {
  layout_.SetDisplayMode(mode);
  Refresh();
}

COLORREF CMDIClient::GetPicturePixel(int x, int y) const {
  if (!image_.IsOk() || x < 0 || y < 0 || x >= image_.GetWidth() || y >= image_.GetHeight()) return kNoColor;
  return static_cast<COLORREF>(image_.GetRed(x, y)) | (static_cast<COLORREF>(image_.GetGreen(x, y)) << 8) |
         (static_cast<COLORREF>(image_.GetBlue(x, y)) << 16);
}

void CMDIClient::Reset() {
  layout_.Reset();
  image_ = wxImage();
  picture_ = wxBitmap();
  fitted_ = wxBitmap();
  Refresh();
}

void CMDIClient::OnSize(wxSizeEvent& event) {
  if (pages_) pages_->SetSize(GetClientSize());
  // A tiled picture stays where it is; every other mode depends on the size.
  const auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
  if (!(top && top->IsIconized()) && layout_.GetDisplayMode() != kelo::app::CMDIClientLayout::kTiled) Refresh();
  event.Skip();
}

void CMDIClient::OnPaint(wxPaintEvent&) {
  const wxSize size = GetClientSize();
  if (layout_.GetDisplayMode() == kelo::app::CMDIClientLayout::kTiled || !picture_.IsOk()) {
    wxPaintDC dc(this);
    Draw(dc, size);
  } else {
    // Drawn whole into a memory picture first, so that nothing flickers.
    wxBufferedPaintDC dc(this);
    Draw(dc, size);
  }
}

void CMDIClient::Draw(wxDC& dc, const wxSize& size) {
  dc.SetBackground(wxBrush(ToColour(layout_.GetBackgroundColor())));
  if (!picture_.IsOk()) {
    dc.Clear();
    return;
  }
  const kelo::app::PictureRect place = layout_.Place(size.GetWidth(), size.GetHeight());
  const int mode = layout_.EffectiveMode(size.GetWidth(), size.GetHeight());
  if (mode == kelo::app::CMDIClientLayout::kTiled) {
    for (int y = 0; y < size.GetHeight(); y += place.height)
      for (int x = 0; x < size.GetWidth(); x += place.width) dc.DrawBitmap(picture_, x, y);
    return;
  }
  dc.Clear();
  if (place.width <= 0 || place.height <= 0) return;
  if (place.width == image_.GetWidth() && place.height == image_.GetHeight()) {
    dc.DrawBitmap(picture_, place.left, place.top);
    return;
  }
  if (!fitted_.IsOk() || fitted_.GetWidth() != place.width || fitted_.GetHeight() != place.height)
    fitted_ = wxBitmap(image_.Scale(place.width, place.height, wxIMAGE_QUALITY_HIGH));
  dc.DrawBitmap(fitted_, place.left, place.top);
}

}  // namespace kelo::frame
