#include "frame/dialogs/maintenance/property_page_data_feed.h"

#include <wx/checklst.h>

#include "frame/app/profile_settings.h"
#include "frame/dialogs/maintenance/check_list.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "kits/dialog_kit/dynamic_dialog_template_ext.h"

namespace kelo::dialogs {
namespace {

using kelo::app::CProfileSettings;
using namespace maintenance;

}  // namespace

CPropertyPageDataFeed::CPropertyPageDataFeed(kelo::app::IUserRights& rights) : CPropertyPageSettingsBase(rights) {
  SetMaintenanceTexts(*this, kTextDataFeedTitle);
}

void CPropertyPageDataFeed::BuildBody(CControlDefinitions& list, int width, int height) {
  const int half = RoundUpToUnit(height / 2 - kUnit, kUnit);
  BuildHalf(list, 0, kIdSourcesGroup, kTextSources, sources_, width, half, true);
  BuildHalf(list, height - half, kIdTargetsGroup, kTextTargets, targets_, width, half, false);
}

void CPropertyPageDataFeed::BuildHalf(CControlDefinitions& list, int top, int group, UINT caption,
                                      const FeedList& feed, int width, int height, bool upper) {
  const int buttons_width = WidestText(*this, {kTextUp, kTextDown});
  const int button_height = ButtonHeight();
  const int button_x = width - (buttons_width + 2 * kUnit) - kUnit;
  list.Add(caption, WS_VISIBLE | BS_GROUPBOX, 0, top, width, height, group, kClassButton);
  list.Add("", kListStyle, kUnit, top + 2 * kUnit, width - 5 * kUnit - buttons_width, height - 3 * kUnit, feed.box,
           kClassListBox);
  list.Add(kTextUp, kButtonStyle, button_x, top + 2 * kUnit, buttons_width + 2 * kUnit, button_height, feed.up,
           kClassButton);
  list.Add(kTextDown, kButtonStyle, button_x, top + 2 * kUnit + button_height, buttons_width + 2 * kUnit,
           button_height, feed.down, kClassButton);
  for (int id : {group, feed.box}) {
    if (upper) GetAnchors().Add(id, kTopLeft, kMiddleRight);
    else GetAnchors().Add(id, kMiddleLeft, kBottomRight);
  }
  for (int id : {feed.up, feed.down}) GetAnchors().Add(id, upper ? kTopRight : kMiddleRight);
}

bool CPropertyPageDataFeed::OnInitDialog() {
  if (!CPropertyPageSettingsBase::OnInitDialog()) return false;
  Load(sources_, CProfileSettings::GetDataFeedSources());
  Load(targets_, CProfileSettings::GetDataFeedTargets());
  UpdateButtons();
  return true;
}

std::vector<ShownEntry> CPropertyPageDataFeed::ShownOf(const FeedList& feed) {
  std::vector<ShownEntry> shown;
  for (int i = 0; i < feed.loaded->GetCount(); ++i) {
    const auto* entry = feed.loaded->GetEntry(i);
    CString text;
    if (entry->number == kFeedRemote) text = LoadDialogText(feed.remote_text);
    if (entry->number == kFeedLocal) text = LoadDialogText(feed.local_text);
    shown.push_back({text, entry->enabled, i});
  }
  return shown;
}

void CPropertyPageDataFeed::Load(FeedList& feed, LPCSTR stored) {
  feed.loaded = LoadDataFeed(stored);
  if (auto* box = GetControlAs<wxCheckListBox>(feed.box)) FillShown(*box, ShownOf(feed));
}

CString CPropertyPageDataFeed::Shown(const FeedList& feed) const {
  const auto* box = GetControlAs<wxCheckListBox>(feed.box);
  return box && feed.loaded ? SaveDataFeed(*feed.loaded, ReadShown(*box)) : CString();
}

void CPropertyPageDataFeed::OnSessionChanged() {
  CPropertyPageSettingsBase::OnSessionChanged();
  UpdateButtons();
}

void CPropertyPageDataFeed::UpdateButtons() {
  if (!MayChangeOptions()) return;
  for (const FeedList* feed : {&sources_, &targets_})
    EnableMoves(GetControlAs<wxCheckListBox>(feed->box), GetControl(feed->up), GetControl(feed->down));
}

void CPropertyPageDataFeed::OnControlCommand(int id, ControlNotification notification) {
  if (notification == ControlNotification::kClicked) {
    if (id == kIdSourceUp) Move(sources_, -1);
    if (id == kIdSourceDown) Move(sources_, +1);
    if (id == kIdTargetUp) Move(targets_, -1);
    if (id == kIdTargetDown) Move(targets_, +1);
  } else if ((id == kIdSources || id == kIdTargets) && notification == ControlNotification::kSelectionChanged) {
    // A tick changes the list as well as the selection.
    UpdateButtons();
    CheckModified();
  }
}

void CPropertyPageDataFeed::Move(FeedList& feed, int step) {
  auto* box = GetControlAs<wxCheckListBox>(feed.box);
  if (!box || !MoveSelected(*box, step)) return;
  UpdateButtons();
  CheckModified();
}

bool CPropertyPageDataFeed::IsPageModified() {
  if (!sources_.loaded || !targets_.loaded) return false;
  if (Shown(sources_) != sources_.loaded->Format()) return true;
  return Shown(targets_) != targets_.loaded->Format();
}

bool CPropertyPageDataFeed::SavePage() {
  CProfileSettings::SetDataFeedSources(Shown(sources_));
  CProfileSettings::SetDataFeedTargets(Shown(targets_));
  Load(sources_, CProfileSettings::GetDataFeedSources());
  Load(targets_, CProfileSettings::GetDataFeedTargets());
  UpdateButtons();
  return true;
}

}  // namespace kelo::dialogs
