// The small frame shown while labels print: a line of text above the
// middle and the program's progress clip, read from the zip archive it
// ships ("progress.ani", an animated cursor or GIF). Without the archive
// the text stands alone on white.
#pragma once

#include <wx/frame.h>

#include <filesystem>
#include <string>
#include <vector>

class wxBitmap;

namespace kelo::dialogs {
class CAnimateCtrlExt;
}

namespace kelo::label {

inline constexpr char kClipEntry[] = "progress.ani";
inline constexpr int kWaitingWidth = 150;
inline constexpr int kWaitingHeight = 75;

// The archive the program ships its clip in, below its program folder.
std::filesystem::path ProgressClipArchive(const std::filesystem::path& program_folder);

// The pictures of the archive's clip; none when it or its entry is missing
// or no picture.
std::vector<wxBitmap> LoadProgressClip(const std::filesystem::path& archive);

// Where the text goes: centred, 15 pixels above the middle; a wide text
// starts left of the frame and is cut at both sides.
wxPoint WaitingTextOrigin(const wxSize& area, const wxSize& text);

class CWaitingFrame : public wxFrame {
 public:
  CWaitingFrame(wxWindow* parent, const std::string& text, const std::filesystem::path& archive);

  dialogs::CAnimateCtrlExt* animation() const { return animation_; }

 private:
  void OnPaint(wxPaintEvent& event);

  std::string text_;
  dialogs::CAnimateCtrlExt* animation_ = nullptr;
};

}  // namespace kelo::label
