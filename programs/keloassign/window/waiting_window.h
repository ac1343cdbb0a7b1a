// The small window without a caption that floats on the main window while
// the client waits for the controller: the animated cursor "progress.ani"
// of the program folder and a message above it.
#pragma once

#include <wx/frame.h>

#include <filesystem>
#include <string>

class wxGenericAnimationCtrl;

namespace kelo::assign {

class CWaitingWindow : public wxFrame {
 public:
  CWaitingWindow(wxWindow* parent, const std::filesystem::path& app_folder, std::string message);

  // False (and "Invalid animation" logged) when the animation cannot run.
  bool Play();
  void Stop();
  bool animation_loaded() const { return loaded_; }
  const std::string& message() const { return message_; }
  wxGenericAnimationCtrl* animation() const { return animation_; }

 private:
  void OnPaint(wxPaintEvent& event);

  std::string message_;
  wxGenericAnimationCtrl* animation_ = nullptr;
  bool loaded_ = false;
};

}  // namespace kelo::assign
