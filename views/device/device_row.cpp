#include "views/device/device_row.h"

#include <cstring>

namespace kelo::views::device {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

CItemDataDeviceView::CItemDataDeviceView(CKeloStorage information, int icon_base, int index)
    : device_(information.IsValid() ? information.GetParent() : CKeloStorage()),
      information_(std::move(information)),
      icon_base_(icon_base),
      index_(index) {}

CKeloProperty CItemDataDeviceView::Find(ULONG id) const {
  if (!information_.IsValid()) return {};
  return information_.GetProperty(id, sofNoCreate);
}

bool CItemDataDeviceView::HasAlarmText() const {
  const CKeloProperty alarm = Find(kAlarm);
  return alarm.IsValid() && !alarm.Build().IsEmpty();
}

CString CItemDataDeviceView::GetText(ULONG property_id) const {
  if (!information_.IsValid()) return {};
  if (property_id == kState && HasAlarmText()) return Find(kAlarm).GetName();
  const CKeloProperty property = Find(property_id);
  if (!property.IsValid() || property.GetName().IsEmpty()) return {};
  return property.Build();
}

int CItemDataDeviceView::GetImage() const {
  const CKeloProperty state = Find(kState);
  if (!state.IsValid()) return icon_base_ + kImageUnknown;
  const ULONG code = state.GetValueULong();
  if (code > 6) return icon_base_ + kImageUnknown;
  if (HasAlarmText()) return icon_base_ + kImageAlarm;
  if (code >= 3) return icon_base_ + 1 + static_cast<int>(code);
  const CKeloProperty activated = Find(kActivated);
  if (activated.IsValid() && activated.GetValueULong() != 0) return icon_base_ + 1 + static_cast<int>(code);
  return icon_base_ + kImageNotActivated;
}

int CItemDataDeviceView::Compare(const CItemDataDeviceView& other, ULONG property_id, LONG direction) const {
  if (direction == kSortAsAdded) return index_ - other.index_;
  const CKeloProperty mine = Find(property_id);
  const CKeloProperty theirs = other.Find(property_id);
  if (!mine.IsValid() || !theirs.IsValid()) return 0;
  const int order = std::strcmp(mine.Build().GetString(), theirs.Build().GetString());
  const int sign = order < 0 ? -1 : order > 0 ? 1 : 0;
  return direction == kSortDescending ? -sign : sign;
}

ULONG CItemDataDeviceView::GetPossibleOperations() const {
  const CKeloProperty state = Find(kState);
  if (!state.IsValid()) return 0;
  const CKeloProperty activated_property = Find(kActivated);
  const bool activated = activated_property.IsValid() && activated_property.GetValueULong() != 0;
  const CKeloProperty flags_property = Find(kFlags);
  const ULONG flags = flags_property.IsValid() ? flags_property.GetValueULong() : 0;
  const ULONG code = state.GetValueULong();
  ULONG operations = 0;
  if (code != 5) operations |= gdvoDelete;
  if (code < 2 && activated) operations |= gdvoConnect;
  if (code >= 2 && !(code == 5 && (flags & 1) == 0)) operations |= gdvoDisconnect;
  return operations;
}

}  // namespace kelo::views::device
