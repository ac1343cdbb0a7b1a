// What the device list shows of one device: the texts of its columns, its
// state image, its place in a sort and the operations it allows, all read
// from the device storage's information section when asked, so that a row
// shows what the devices engine last wrote.
#pragma once

#include "platform/contracts/view_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::views::device {

// The storages a device database holds for the list, found by their class.
inline constexpr const char* kDeviceListClass = "{677A97DA-AF03-4EAB-A596-CB4618F157EE}";
inline constexpr const char* kInformationClass = "{AF0A57CA-27A6-431C-9437-1DC31DE6A4A6}";
inline constexpr const char* kComponentsClass = "{F73D99DC-ED19-4FB7-BD97-7A096C3C7215}";

// Information properties with a meaning of their own.
enum InformationProperty : ULONG {
  kDeviceName = 4,
  kCompany = 5,
  kType = 6,
  kNeverShown = 7,
  kState = 8,
  kLocation = 9,
  kActivated = 13,
  kAlarm = 16,
  kFlags = 17,
  kFollowedWidth = 22,
  kFirstReserved = 4095,
};
// Property 4 of the components section: the device module's class id.
inline constexpr ULONG kModuleClass = 4;

// The state images, as offsets from a module's first icon (icon 3000).
enum StateImage : int {
  kImageUnknown = 0,
  kImageNotActivated = 1,
  kImageAlarm = 7,
  kStateImageCount = 8,
};

// Sort directions: the header shows no arrow for kSortAsAdded.
enum SortDirection : LONG { kSortDescending = 0, kSortAsAdded = 1, kSortAscending = 2 };

class CItemDataDeviceView {
 public:
  // `index` is the row's place in the order of insertion.
  CItemDataDeviceView(kelo::corelib::CKeloStorage information, int icon_base, int index);

  const kelo::corelib::CKeloStorage& GetDevice() const { return device_; }
  const kelo::corelib::CKeloStorage& GetInformation() const { return information_; }
  int GetIndex() const { return index_; }

  // The display text of the property (for the state column the alarm's
  // name while there is an alarm); empty without a named property.
  CString GetText(ULONG property_id) const;
  // The image index in the view's image lists.
  int GetImage() const;
  // Negative, zero or positive as this row goes before, with or after the
  // other in that direction by that property (texts compared as bytes).
  int Compare(const CItemDataDeviceView& other, ULONG property_id, LONG direction) const;
  // The GuiDeviceViewOperations_t bits the device allows now.
  ULONG GetPossibleOperations() const;

 private:
  kelo::corelib::CKeloProperty Find(ULONG id) const;
  bool HasAlarmText() const;

  kelo::corelib::CKeloStorage device_;
  kelo::corelib::CKeloStorage information_;
  int icon_base_;
  int index_;
};

}  // namespace kelo::views::device
