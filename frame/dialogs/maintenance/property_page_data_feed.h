// CPropertyPageDataFeed: the order in which the pull tasks ask the data
// feeds (the sources) and the clearing push delivers to them (the
// targets), and which of them take part. Both lists always show the remote
// and the local feed; an entry of a kind this program does not know is
// shown empty and kept where it is.
#pragma once

#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "frame/app/registry_array.h"
#include "frame/dialogs/property_page_settings_base.h"
#include "frame/dialogs/maintenance/maintenance_lists.h"
#include "frame/dialogs/maintenance/maintenance_texts.h"

class wxCheckListBox;

namespace kelo::dialogs {

class CPropertyPageDataFeed : public CPropertyPageSettingsBase {
 public:
  static constexpr int kIdSourcesGroup = 201;
  static constexpr int kIdSources = 202;
  static constexpr int kIdSourceUp = 203;
  static constexpr int kIdSourceDown = 204;
  static constexpr int kIdTargetsGroup = 205;
  static constexpr int kIdTargets = 206;
  static constexpr int kIdTargetUp = 207;
  static constexpr int kIdTargetDown = 208;

  explicit CPropertyPageDataFeed(kelo::app::IUserRights& rights);

 protected:
  void BuildBody(CControlDefinitions& list, int width, int height) override;
  bool OnInitDialog() override;
  void OnSessionChanged() override;
  void OnControlCommand(int id, ControlNotification notification) override;
  bool IsPageModified() override;
  bool SavePage() override;

 private:
  // One of the two lists: its controls, the texts of its feeds and what it
  // loaded.
  struct FeedList {
    int box;
    int up;
    int down;
    UINT remote_text;
    UINT local_text;
    kelo::corelib::CManagedObjectPtr<kelo::app::CRegistryArrayDataFeed> loaded;
  };

  void BuildHalf(CControlDefinitions& list, int top, int group, UINT caption, const FeedList& feed, int width,
                 int height, bool upper);
  static std::vector<maintenance::ShownEntry> ShownOf(const FeedList& feed);
  void Load(FeedList& feed, LPCSTR stored);
  // The stored text of what the box shows.
  CString Shown(const FeedList& feed) const;
  void UpdateButtons();
  void Move(FeedList& feed, int step);

  FeedList sources_{kIdSources, kIdSourceUp, kIdSourceDown, maintenance::kTextSourceRemote,
                    maintenance::kTextSourceLocal, {}};
  FeedList targets_{kIdTargets, kIdTargetUp, kIdTargetDown, maintenance::kTextTargetRemote,
                    maintenance::kTextTargetLocal, {}};
};

}  // namespace kelo::dialogs
