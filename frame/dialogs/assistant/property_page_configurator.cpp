#include "frame/dialogs/assistant/property_page_configurator.h"

#include <wx/filename.h>
#include <wx/stattext.h>

#include <algorithm>
#include <utility>

#include "frame/app/sink_internet.h"
#include "kits/dialog_kit/animate_ctrl_ext.h"
#include "kits/dialog_kit/control_definitions.h"
#include "kits/dialog_kit/dynamic_dialog_template_ext.h"
#include "kits/dialog_kit/registered_message.h"
#include "kits/dialog_kit/window_styles.h"
#include "platform/ui/child_window.h"

namespace kelo::dialogs {

using kelo::corelib::CManagedObjectPtr;

namespace {

constexpr int kAnimationWidth = 272;
constexpr int kAnimationHeight = 60;
constexpr UINT kTextIdGroup = 2600;
constexpr UINT kTextIdTitle = 2630;
constexpr UINT kTextIdWizardTitle = 4993;
constexpr int kTextWizardHeaderTitle = kTextHeaderTitle + 2;

LONG HandedSourceMode(LONG mode) { return mode == 1 || mode == 2 ? mode : 0; }

}  // namespace

CPropertyPageConfigurator::CPropertyPageConfigurator(UINT kind, LONG source_mode, ConfiguratorTaskFactory make_task)
    : kind_(kind), source_mode_(source_mode), make_task_(std::move(make_task)), pause_(this) {
  SetText(kTextGroup, TextRef(kTextIdGroup));
  SetText(kTextTitle, TextRef(kTextIdTitle));
  if (kind_ == kKindPullClearing) SetText(kTextWizardHeaderTitle, TextRef(kTextIdWizardTitle));
  Bind(wxEVT_TIMER, &CPropertyPageConfigurator::OnPause, this, pause_.GetId());
}

CPropertyPageConfigurator::~CPropertyPageConfigurator() { pause_.Stop(); }

void CPropertyPageConfigurator::BuildContent(CControlDefinitions& list, int width, int height) {
  const int unit = CDynamicDialogTemplateExt::GetMetric(0);
  const int line = CDynamicDialogTemplateExt::GetMetric(13);
  const int animation_width = std::min(kAnimationWidth, width);
  // A place holder: the animation takes its place once the page exists.
  list.Add("", 0, (width - animation_width) / 2, 0, animation_width, kAnimationHeight, kIdAnimation, kClassStatic);
  GetAnchors().Add(kIdAnimation, kTopCenter);
  const int progress_top = kAnimationHeight + unit;
  list.Add("", WS_VISIBLE | WS_GROUP | SS_NOPREFIX | SS_CENTER, 0, progress_top, width, line, kIdProgress,
           kClassStatic);
  GetAnchors().Add(kIdProgress, kTopLeft, kTopRight);
  const int status_top = progress_top + line + unit;
  list.Add("", WS_VISIBLE | WS_GROUP | SS_NOPREFIX | SS_CENTER, 0, status_top, width,
           std::max(line, height - status_top), kIdStatus, kClassStatic);
  GetAnchors().Add(kIdStatus, kTopLeft, kBottomRight);
}

bool CPropertyPageConfigurator::OnInitDialog() {
  if (!CPropertyPageComplex::OnInitDialog()) return false;
  if (wxWindow* place = GetControl(kIdAnimation)) {
    place->Hide();
    animation_ = kelo::ui::MakeChildWindow<CAnimateCtrlExt>(place->GetParent(), wxID_ANY, place->GetPosition(),
                                                            place->GetSize());
  }
  if (!task_ && make_task_) task_ = make_task_(kind_);
  if (!task_) return true;
  PrepareTask();
  task_->SetWindow(configurators::CConfigurator::kWindowStatus, GetControl(kIdFrameStatus));
  task_->SetWindow(configurators::CConfigurator::kWindowOwner, GetWindow());
  task_->SetWindow(configurators::CConfigurator::kWindowThird, GetControl(kIdStatus));
  return true;
}

void CPropertyPageConfigurator::OnDestroyWindow() {
  pause_.Stop();
  if (phase_ != Phase::kIdle) SetBusy(false);
  phase_ = Phase::kIdle;
  animation_ = nullptr;
  if (task_) {
    task_->SetWindow(configurators::CConfigurator::kWindowStatus, nullptr);
    task_->SetWindow(configurators::CConfigurator::kWindowOwner, nullptr);
    task_->SetWindow(configurators::CConfigurator::kWindowThird, nullptr);
  }
  CPropertyPageComplex::OnDestroyWindow();
}

bool CPropertyPageConfigurator::OnActivate() {
  NotifyPage();
  return CPropertyPageComplex::OnActivate();
}

bool CPropertyPageConfigurator::PrepareTask() {
  if (!task_) return false;
  if (task_->IsBusy()) return true;
  CComVariant value;
  if (GetValue(kValueFirst, &value)) task_->SetFirstOption(value);
  value.Clear();
  if (GetValue(kValueSecond, &value)) task_->SetSecondOption(value);
  task_->SetMode(HandedSourceMode(source_mode_));
  return true;
}

void CPropertyPageConfigurator::OnPageNotify() {
  if (phase_ != Phase::kIdle) return;
  SetBusy(true);
  // Without the clip the control stays empty: the page works the same.
  if (animation_) animation_->OpenAndPlay(kClipTransfer);
  phase_ = Phase::kBefore;
  pause_.StartOnce(kPauseMs);
}

void CPropertyPageConfigurator::OnPause(wxTimerEvent&) {
  if (phase_ == Phase::kBefore) {
    // The page's reference keeps the task while a call served inside the
    // step drops others.
    CManagedObjectPtr<configurators::CConfigurator> task = task_;
    if (PrepareTask()) task->Step(0);
    phase_ = Phase::kAfter;
    pause_.StartOnce(kPauseMs);
    return;
  }
  if (animation_) animation_->Stop();
  phase_ = Phase::kIdle;
  SetBusy(false);
}

void CPropertyPageConfigurator::OnCancelWhileBusy() {
  if (task_) task_->Cancel();
}

void CPropertyPageConfigurator::OnKeloMessage(UINT message, long parameter) {
  if (message == RegisteredMessage(kelo::app::kMsgInternetProgress)) ShowProgress(static_cast<ULONG>(parameter));
}

void CPropertyPageConfigurator::ShowProgress(ULONG bytes) {
  if (auto* progress = dynamic_cast<wxStaticText*>(GetControl(kIdProgress)))
    progress->SetLabel(wxFileName::GetHumanReadableSize(wxULongLong(bytes)));
}

}  // namespace kelo::dialogs
