// The picture of the selected instrument, scaled down to fit the pane and
// centred; without one a short state text in the middle. The full image
// is kept, so a pane that grows shows it larger again.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <string>

namespace kelo::orlan {

// The size an image of `image` is shown at in a pane of `pane`: its own
// when it fits, else scaled by the larger ratio, unless that would make a
// side of 10 pixels or less.
wxSize FitPictureSize(const wxSize& image, const wxSize& pane);

class PicturePane : public wxPanel {
 public:
  enum State { kNoImage = 0, kNotFound = 1, kNotDecoded = 2, kLoading = 3, kLoaded = 4 };
  enum LoadResult { kLoadedFile = 0, kNoFileOrNotDecoded = 1, kFileMissing = 2 };

  PicturePane(wxWindow* parent, const std::string& name);

  LoadResult LoadFile(const std::string& path);
  void SetState(State state);
  State state() const { return state_; }
  wxString GetStateText() const;
  const std::string& path() const { return path_; }
  // The picture as shown; not valid while there is none.
  const wxBitmap& bitmap() const { return bitmap_; }
  wxPoint BitmapOrigin() const;

 private:
  void RebuildBitmap(const wxSize& pane);
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnNotice(wxCommandEvent& notice);

  std::string path_;
  wxImage image_;
  wxBitmap bitmap_;
  State state_ = kNoImage;
};

}  // namespace kelo::orlan
