// The property view's rules over a property's attributes: which
// properties are shown (the display filter), which can take the focus,
// which rows are read-only, which row kind and editor options a property
// gets (the row factory's plan) and whether an existing row still fits.
// Plain functions of the attribute words, so that they hold headless.
#pragma once

#include <cstdint>
#include <optional>

namespace kelo::views::property {

// The view's property type (KELO_PROPERTY_VIEW_PROPERTY_TYPES).
enum PropertyTypeBit : std::uint32_t {
  pvptNone = 0,
  pvptDevice = 1,
  pvptRecord = 2,
  pvptRequired = 4,
  pvptClearing = 8,
  pvptUser = 16,
  pvptSurveillance = 4096,
};
inline constexpr std::uint32_t kDefaultPropertyType = pvptDevice | pvptRecord | pvptUser;

// The view's gui flags (VIEWPROPERTYGUIFLAGS).
enum GuiFlag : std::uint32_t {
  pvgfNone = 0,
  pvgfSkipFocusForReadOnlyFields = 1,
  pvgfCheckbox3d = 2,
  pvgfNoValidate = 4,
};

// Per-property accessory flags (VIEWPROPERTYACCESSORYFLAGS).
enum AccessoryFlag : std::uint32_t {
  pvafNone = 0,
  pvafComboAsRadio = 1,
  pvafIgnoreFirstValue = 2,
};

// Attribute bits of a property that the view reads.
inline constexpr std::uint32_t kDisplayPrimary = 0x1;
inline constexpr std::uint32_t kDisplayHidden = 0x2;
inline constexpr std::uint32_t kDisplayDevice = 0x4;
inline constexpr std::uint32_t kDisplayRecord = 0x8;
inline constexpr std::uint32_t kDisplayUser = 0x20;
inline constexpr std::uint32_t kDisplaySurveillance = 0x1000;
inline constexpr std::uint32_t kDisplayCollapsed = 0x10000;
inline constexpr std::uint32_t kUiRequired = 0x1;
inline constexpr std::uint32_t kUiClearing = 0x8;
inline constexpr std::uint32_t kUiKeepFolder = 0x10;
inline constexpr std::uint32_t kEditDevice = 0x1;
inline constexpr std::uint32_t kEditRecord = 0x2;
inline constexpr std::uint32_t kEditUser = 0x4;

// Control codes.
inline constexpr std::uint32_t kControlStatic = 1;
inline constexpr std::uint32_t kControlEdit = 2;
inline constexpr std::uint32_t kControlCheck = 5;
inline constexpr std::uint32_t kControlChoice = 7;
inline constexpr std::uint32_t kControlPicker = 9;

// Whether the view of that property type shows a property of these
// display and ui attributes.
bool IsShown(std::uint32_t property_type, std::uint32_t display, std::uint32_t ui);
// Whether SetFocusedItem may pick the property as the storage's first
// editable one.
bool IsFocusable(bool read_only_by_itself, std::uint32_t display, std::uint32_t control);
// The row's read-only state at creation; `edit` is empty when the
// property has no edit attribute.
bool IsRowReadOnly(bool view_read_only, bool read_only_by_itself, std::optional<std::uint32_t> edit,
                   std::uint32_t property_type);

// The binding a row gets.
enum class BindingKind { kStatic, kEdit, kFilterEdit, kIpAddress, kCheckBox, kRadio, kComboBox, kColor, kFile, kEmpty };

struct RowPlan {
  int kind;
  BindingKind binding;
  std::uint32_t options = 0;
  long extra_style = 0;          // edit: the multi-line row's extra style
  bool any_text = false;         // filter edit: ".*" when the mask is empty
  bool initially_checked = false;
  std::uint32_t dialog_flags = 0;  // file rows
  bool operator==(const RowPlan&) const = default;
};

struct RowInputs {
  std::uint32_t control = 0;
  std::uint32_t type = 0;
  bool mask_empty = true;
  std::uint32_t accessory = 0;
  std::uint32_t gui_flags = 0;
};

// The plan of the row a property gets; none for a combination without row.
std::optional<RowPlan> PlanRow(const RowInputs& inputs);
// Whether an existing row of that kind is what PlanRow would make now.
bool RowFits(const RowInputs& inputs, int kind);

}  // namespace kelo::views::property
