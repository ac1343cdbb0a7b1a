/*
 * Loads an image file, keeps it at full size and paints a copy scaled to the pane, or a state text
 * when there is no bitmap. A picture notice leads to LoadFile, which moves through the states and
 * has RebuildBitmap make the copy; a resize makes a new copy from the same full image. Painting
 * looks at the bitmap first and the state second, so SetState drops both images for the states
 * that have no picture.
 */
#include "programs/orlan/window/picture_pane.h"

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <filesystem>

#include "programs/orlan/window/notifications.h"

namespace kelo::orlan {

namespace {

constexpr int kSmallestSide = 10;

}  // namespace

// An 800x600 image in a 400x200 pane has the ratios 2 and 3; dividing by 3 gives 266x200, with
// fractions cut off. Dividing by the smaller ratio would leave the height at 300, too tall for the
// pane.
wxSize FitPictureSize(const wxSize& image, const wxSize& pane) {
  if (image.x <= pane.x && image.y <= pane.y) return image;
  // A pane without area, as before the first layout, would cause a division by zero below.
  if (pane.x <= 0 || pane.y <= 0) return image;
  const double factor = std::max(static_cast<double>(image.x) / pane.x, static_cast<double>(image.y) / pane.y);
  const int width = static_cast<int>(image.x / factor);
  const int height = static_cast<int>(image.y / factor);
  // A 1000x20 image in a 100x100 pane would shrink to 100x2, so it keeps its full size and is cut
  // off by the pane instead.
  if (width <= kSmallestSide || height <= kSmallestSide) return image;
  return {width, height};
}

PicturePane::PicturePane(wxWindow* parent, const std::string& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxString::FromUTF8(name)) {
  SetBackgroundColour(*wxWHITE);
  SetState(kNoImage);
  Bind(wxEVT_PAINT, &PicturePane::OnPaint, this);
  Bind(wxEVT_SIZE, &PicturePane::OnSize, this);
  Bind(wxEVT_ORLAN_NOTIFY, &PicturePane::OnNotice, this);
}

PicturePane::LoadResult PicturePane::LoadFile(const std::string& path) {
  if (path.empty()) {
    SetState(kNoImage);
    path_.clear();
    return kNoFileOrNotDecoded;
  }
  std::error_code error;
  // The overload with an error code does not throw; a path that cannot be examined counts as
  // missing.
  if (!std::filesystem::is_regular_file(path, error)) {
    SetState(kNotFound);
    return kFileMissing;
  }
  path_ = path;
  image_.Destroy();
  // A file that is no picture is told, not shown as a toolkit message.
  wxLogNull quiet;
  if (!image_.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_ANY, -1)) {
    SetState(kNotDecoded);
    return kNoFileOrNotDecoded;
  }
  // Loading and loaded are the two states in which SetState keeps image_, so the image just read
  // survives until the bitmap is made from it.
  SetState(kLoading);
  Refresh();
  RebuildBitmap(GetClientSize());
  SetState(kLoaded);
  return kLoadedFile;
}

void PicturePane::SetState(State state) {
  state_ = state;
  if (state == kLoading || state == kLoaded) return;
  image_.Destroy();
  // An invalid bitmap is what makes OnPaint fall through to the state text.
  bitmap_ = wxBitmap();
  Refresh();
}

wxString PicturePane::GetStateText() const {
  switch (state_) {
    case kNotFound: return _("File not found");
    case kNotDecoded: return _("Error on loading");
    case kLoading: return _("Load image...");
    case kLoaded: return _("Image loaded");
    case kNoImage: break;
  }
  return _("No image");
}

void PicturePane::RebuildBitmap(const wxSize& pane) {
  if (image_.IsOk()) {
    const wxSize shown = FitPictureSize(image_.GetSize(), pane);
    // Rescale changes the image in place, so it works on a copy. Scaling image_ itself would lose
    // detail with each resize and a growing pane could not show it larger again.
    wxImage copy = image_.Copy();
    if (shown != image_.GetSize()) copy.Rescale(shown.x, shown.y, wxIMAGE_QUALITY_NORMAL);
    bitmap_ = wxBitmap(copy);
  }
  Refresh();
}

// A 266x200 bitmap in a 400x200 pane starts at (67, 0). For a bitmap larger than the pane the
// origin is negative, which cuts it evenly on both sides.
wxPoint PicturePane::BitmapOrigin() const {
  const wxSize pane = GetClientSize();
  return {(pane.x - bitmap_.GetWidth()) / 2, (pane.y - bitmap_.GetHeight()) / 2};
}

void PicturePane::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetTextForeground(wxColour(192, 192, 192));
  dc.SetTextBackground(GetBackgroundColour());
  if (bitmap_.IsOk()) {
    dc.DrawBitmap(bitmap_, BitmapOrigin(), true);
    return;
  }
  const wxString text = GetStateText();
  const wxSize extent = dc.GetTextExtent(text);
  const wxSize pane = GetClientSize();
  // Unlike the bitmap, the text never starts left of or above the pane, so its beginning stays
  // readable in a narrow one.
  dc.DrawText(text, std::max(0, pane.x / 2 - extent.x / 2), std::max(0, pane.y / 2 - extent.y / 2));
}

// The toolkit may tell the new size before the window reports it.
void PicturePane::OnSize(wxSizeEvent& event) {
  RebuildBitmap(event.GetSize());
  event.Skip();
}

void PicturePane::OnNotice(wxCommandEvent& notice) {
  if (notice.GetInt() == kNoticePicture) {
    LoadFile(notice.GetString().ToStdString(wxConvUTF8));
    return;
  }
  // Other codes are passed on, because the same event type carries all notices.
  notice.Skip();
}

}  // namespace kelo::orlan
