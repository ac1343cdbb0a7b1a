// CPropertyPageConfigurator: a wizard page that runs one pull task each
// time it is shown: an animation plays at the top while the task takes one
// step, its status text fills the page and a line above it shows the
// bytes transferred. The page makes its task once and keeps it until it
// goes, so going back and forth steps the same task again.
//
// Page value 1 becomes the task's first option, page value 2 its second,
// each only when the wizard links it; a task that is busy keeps what it
// has. GUI thread only.
#pragma once

#include <wx/timer.h>

#include <functional>

#include "frame/configurators/configurator.h"
#include "kits/dialog_kit/property_page_complex.h"

namespace kelo::dialogs {

class CAnimateCtrlExt;

// Makes the task of a page kind; null when there is none.
using ConfiguratorTaskFactory = std::function<kelo::corelib::CManagedObjectPtr<configurators::CConfigurator>(UINT kind)>;

class CPropertyPageConfigurator : public CPropertyPageComplex {
 public:
  static constexpr UINT kKindPullClearing = 4;
  static constexpr int kIdAnimation = 200;
  static constexpr int kIdProgress = 201;
  static constexpr int kIdStatus = 202;
  static constexpr int kIdFrameStatus = 102;
  static constexpr UINT kClipTransfer = 181;
  static constexpr int kValueFirst = 1;
  static constexpr int kValueSecond = 2;
  // How long the animation runs before and after the step, so that even a
  // quick step is seen to happen.
  static constexpr int kPauseMs = 500;

  CPropertyPageConfigurator(UINT kind, LONG source_mode, ConfiguratorTaskFactory make_task);
  ~CPropertyPageConfigurator() override;

  configurators::CConfigurator* GetTask() const { return task_.Get(); }
  // True from the page's showing until its step and the pause after it
  // are over.
  bool IsRunning() const { return phase_ != Phase::kIdle; }

 protected:
  void BuildContent(CControlDefinitions& list, int width, int height) override;
  bool OnInitDialog() override;
  bool OnActivate() override;
  void OnPageNotify() override;
  void OnCancelWhileBusy() override;
  void OnKeloMessage(UINT message, long parameter) override;
  void OnDestroyWindow() override;

 private:
  enum class Phase { kIdle, kBefore, kAfter };

  bool PrepareTask();
  void OnPause(wxTimerEvent& event);
  void ShowProgress(ULONG bytes);

  const UINT kind_;
  const LONG source_mode_;
  ConfiguratorTaskFactory make_task_;
  kelo::corelib::CManagedObjectPtr<configurators::CConfigurator> task_;
  CAnimateCtrlExt* animation_ = nullptr;  // owned by the page's window
  wxTimer pause_;
  Phase phase_ = Phase::kIdle;
};

}  // namespace kelo::dialogs
