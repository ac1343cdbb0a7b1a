#include "programs/kelolabel/program/waiting_frame.h"

#include <wx/dcbuffer.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/region.h>

#include <memory>

#include "kits/dialog_kit/animate_ctrl_ext.h"
#include "platform/ui/child_window.h"

namespace kelo::label {
namespace {

constexpr int kTextRaise = 15;
const wxPoint kAnimationAt(57, 35);

}  // namespace

std::filesystem::path ProgressClipArchive(const std::filesystem::path& program_folder) {
  return program_folder / "Kelolabel" / "img" / "res_i.bin";
}

std::vector<wxBitmap> LoadProgressClip(const std::filesystem::path& archive) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(archive, error)) return {};
  wxFileSystem files;
  const wxString location =
      wxFileSystem::FileNameToURL(wxFileName(wxString::FromUTF8(archive.string()))) + "#zip:" + kClipEntry;
  const std::unique_ptr<wxFSFile> entry(files.OpenFile(location));
  if (!entry || entry->GetStream() == nullptr) return {};
  // The image readers seek; the archive's stream does not.
  wxMemoryOutputStream copy;
  entry->GetStream()->Read(copy);
  wxMemoryInputStream clip(copy);
  const int count = wxImage::GetImageCount(clip, wxBITMAP_TYPE_ANY);
  std::vector<wxBitmap> pictures;
  for (int i = 0; i < count; ++i) {
    clip.SeekI(0);
    wxImage picture;
    if (picture.LoadFile(clip, wxBITMAP_TYPE_ANY, i) && picture.IsOk()) pictures.emplace_back(picture);
  }
  return pictures;
}

wxPoint WaitingTextOrigin(const wxSize& area, const wxSize& text) {
  return {(area.GetWidth() - text.GetWidth()) / 2, (area.GetHeight() - text.GetHeight()) / 2 - kTextRaise};
}

CWaitingFrame::CWaitingFrame(wxWindow* parent, const std::string& text, const std::filesystem::path& archive)
    : wxFrame(parent, wxID_ANY, _("Waiting"), wxDefaultPosition, wxSize(kWaitingWidth, kWaitingHeight),
              wxSIMPLE_BORDER | wxCLIP_CHILDREN | wxFRAME_FLOAT_ON_PARENT, "frame"),
      text_(text) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(*wxWHITE);
  if (parent != nullptr) CentreOnParent();
  std::vector<wxBitmap> clip = LoadProgressClip(archive);
  const wxSize clip_size = clip.empty() ? wxSize(32, 32) : clip.front().GetSize();
  animation_ = ui::MakeChildWindow<dialogs::CAnimateCtrlExt>(
      this, wxID_ANY, kAnimationAt, clip_size,
      [pictures = std::move(clip)](UINT) { return pictures; });
  animation_->SetBackgroundColour(*wxWHITE);
  animation_->OpenAndPlay(dialogs::CAnimateCtrlExt::kClips[0]);
  Bind(wxEVT_PAINT, &CWaitingFrame::OnPaint, this);
  // A frame stretches its only child over itself; the clip keeps its place.
  Bind(wxEVT_SIZE, [this](wxSizeEvent&) { Refresh(); });
}

void CWaitingFrame::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // The running clip is left out, so that it is never painted over.
  wxRegion area(GetClientRect());
  area.Subtract(animation_->GetRect());
  dc.SetDeviceClippingRegion(area);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  dc.SetFont(wxFontInfo(8));
  dc.SetTextForeground(*wxBLACK);
  const wxString text = wxString::FromUTF8(text_);
  dc.DrawText(text, WaitingTextOrigin(GetClientSize(), dc.GetTextExtent(text)));
}

}  // namespace kelo::label
