// Which option-tree notification reaches the property view's clients as
// which event, under which bit of the notify mask.
#pragma once

#include <cstdint>
#include <optional>

namespace kelo::views::property {

// VIEWPROPERTYNOTIFYMASK.
enum NotifyMaskBit : std::uint32_t {
  pvnfNone = 0,
  pvnfItemInsert = 1,
  pvnfItemDelete = 2,
  pvnfItemCommitted = 4,
  pvnfItemExpanding = 8,
  pvnfItemButtonClick = 16,
  pvnfItemEditing = 32,
  pvnfItemChanged = 64,
  pvnfDeleteAllItems = 256,
  pvnfSelectionChanged = 512,
  pvnfColumnClick = 1024,
  pvnfPropClick = 2048,
  pvnfBeginDrag = 4096,
};

struct NotifyCode {
  int tree_code;
  std::uint32_t mask_bit;
  std::uint32_t event_id;  // VIEWPROPERTYNOTIFYIDS
};

inline constexpr NotifyCode kNotifyCodes[] = {
    {-1101, pvnfItemInsert, 1},         {-1102, pvnfItemDelete, 2},      {-1103, pvnfDeleteAllItems, 6},
    {-1105, pvnfItemCommitted, 3},      {-1106, pvnfItemButtonClick, 5}, {-1107, pvnfSelectionChanged, 7},
    {-1108, pvnfItemExpanding, 4},      {-1109, pvnfColumnClick, 8},     {-1110, pvnfPropClick, 9},
    {-1111, pvnfBeginDrag, 10},         {-1112, pvnfItemEditing, 11},    {-1113, pvnfItemChanged, 12},
};

// The event id to fire for a tree code under that mask, none when the
// mask lacks its bit or the code is not forwarded.
inline std::optional<std::uint32_t> EventForNotification(int tree_code, std::uint32_t mask) {
  for (const NotifyCode& code : kNotifyCodes) {
    if (code.tree_code == tree_code) {
      if (mask & code.mask_bit) return code.event_id;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace kelo::views::property
