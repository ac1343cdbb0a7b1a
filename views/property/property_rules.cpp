/*
 * Turns attribute words into decisions about one property at a time. PlanRow chooses a row by
 * control code and passes edit controls to PlanEditRow, which goes by type code and mask. RowFits
 * runs PlanRow again and compares the outcome with an existing row. Nothing here keeps state, so
 * call order does not matter.
 */
#include "views/property/property_rules.h"

#include "views/option_tree/option_tree_item.h"

namespace kelo::views::property {

namespace {

using namespace kelo::views::option_tree;

// True when at least one of the bits is set, not all of them; IsShown relies on this for
// pvptRequired | pvptClearing.
bool Has(std::uint32_t word, std::uint32_t bits) { return (word & bits) != 0; }

// Type codes of edit rows.
constexpr std::uint32_t kTypeText = 0x10000;
constexpr std::uint32_t kTypePassword = 0x100000;
constexpr std::uint32_t kTypeMultiLine = 0x200000;
constexpr std::uint32_t kTypeIpAddress = 0x70000;
constexpr std::uint32_t kTypeColour = 0x30000;
constexpr std::uint32_t kTypeFile = 0x110000;
constexpr std::uint32_t kFormattedTypes[] = {0x80000, 0x90000, 0xA0000, 0xC0000, 0xF0000, 0x210000};

// Editor options and styles.
constexpr std::uint32_t kEditPassword = 0x400;
constexpr std::uint32_t kEditMultiLine = 0x40000;
constexpr long kAutoVScroll = 0x40;
constexpr std::uint32_t kCheckShowBox = 0x400;
constexpr std::uint32_t kCheckCommitAtOnce = 0x800;
constexpr std::uint32_t kCheck3d = 0x200;
constexpr std::uint32_t kRadioCommitAtOnce = 0x800;
constexpr std::uint32_t kColourSwatchOnly = 0x20000;
constexpr std::uint32_t kFileBrowseFolder = 0x8000;
constexpr std::uint32_t kFileFullPath = 0x40000;
// The folder browser's flags. No key held while a row is made changes
// them: what the user holds then is no choice of a dialog.
constexpr std::uint32_t kFolderDialogFlags = 73;

bool IsFormattedType(std::uint32_t type) {
  for (std::uint32_t t : kFormattedTypes)
    if (t == type) return true;
  return false;
}

std::optional<RowPlan> PlanEditRow(const RowInputs& in) {
  switch (in.type) {
    case kTypeText:
    case kTypePassword:
    case kTypeMultiLine:
      // The mask is tested before the type, so the type's own options below apply only without a
      // mask.
      if (!in.mask_empty) return RowPlan{kKindFilterEdit, BindingKind::kFilterEdit};
      if (in.type == kTypePassword) return RowPlan{kKindEdit, BindingKind::kEdit, kEditPassword};
      if (in.type == kTypeMultiLine) return RowPlan{kKindEdit, BindingKind::kEdit, kEditMultiLine, kAutoVScroll};
      return RowPlan{kKindEdit, BindingKind::kEdit};
    case kTypeIpAddress:
      return RowPlan{kKindIpAddress, BindingKind::kIpAddress};
    default:
      if (!IsFormattedType(in.type)) return std::nullopt;
      RowPlan plan{kKindFilterEdit, BindingKind::kFilterEdit};
      // A formatted type stays a filter edit even without a mask; any_text then lets it take any
      // input.
      plan.any_text = in.mask_empty;
      return plan;
  }
}

}  // namespace

bool IsShown(std::uint32_t t, std::uint32_t d, std::uint32_t u) {
  // Hidden gives way only when view and property both carry the surveillance bit; the category
  // test below still applies.
  if (Has(d, kDisplayHidden) && !(Has(t, pvptSurveillance) && Has(d, kDisplaySurveillance))) return false;
  if (!((Has(t, pvptDevice) && Has(d, kDisplayDevice)) || (Has(t, pvptRecord) && Has(d, kDisplayRecord)) ||
        (Has(t, pvptUser) && Has(d, kDisplayUser))))
    return false;
  // With t = 5 (device, required) and d = 4 (device), u = 1 is shown and u = 0 is not; d = 5 adds
  // the primary bit and is shown either way.
  if (!Has(t, pvptRequired | pvptClearing) || Has(d, kDisplayPrimary)) return true;
  return (Has(t, pvptRequired) && Has(u, kUiRequired)) || (Has(t, pvptClearing) && Has(u, kUiClearing));
}

// Hidden properties are refused even where IsShown lets them through for surveillance.
bool IsFocusable(bool read_only_by_itself, std::uint32_t display, std::uint32_t control) {
  if (read_only_by_itself || Has(display, kDisplayHidden)) return false;
  return control == kControlEdit || control == kControlCheck || control == kControlChoice ||
         control == kControlPicker;
}

bool IsRowReadOnly(bool view_read_only, bool read_only_by_itself, std::optional<std::uint32_t> edit,
                   std::uint32_t t) {
  if (view_read_only || read_only_by_itself) return true;
  // A missing edit attribute leaves the row editable, but a value of 0 makes it read-only, as no
  // bit can match. With edit = 2 (record), t = 1 is read-only and t = 3 editable.
  if (!edit) return false;
  return !((Has(*edit, kEditDevice) && Has(t, pvptDevice)) || (Has(*edit, kEditRecord) && Has(t, pvptRecord)) ||
           (Has(*edit, kEditUser) && Has(t, pvptUser)));
}

std::optional<RowPlan> PlanRow(const RowInputs& in) {
  switch (in.control) {
    case kControlStatic:
      return RowPlan{kKindStatic, BindingKind::kStatic};
    case kControlEdit:
      return PlanEditRow(in);
    case kControlCheck:
      return RowPlan{kKindCheckBox, BindingKind::kCheckBox,
                     kCheckShowBox | kCheckCommitAtOnce | (Has(in.gui_flags, pvgfCheckbox3d) ? kCheck3d : 0u)};
    case kControlChoice:
      if (Has(in.accessory, pvafComboAsRadio)) return RowPlan{kKindRadio, BindingKind::kRadio, kRadioCommitAtOnce};
      return RowPlan{kKindComboBox, BindingKind::kComboBox};
    case kControlPicker:
      if (in.type == kTypeColour) return RowPlan{kKindColor, BindingKind::kColor, kColourSwatchOnly};
      if (in.type == kTypeFile) {
        RowPlan plan{kKindFile, BindingKind::kFile, kFileBrowseFolder | kFileFullPath};
        plan.dialog_flags = kFolderDialogFlags;
        return plan;
      }
      return std::nullopt;
    default:
      // Unknown control codes still get a row, static with an empty binding; unknown edit or
      // picker types get none.
      return RowPlan{kKindStatic, BindingKind::kEmpty};
  }
}

// Only the kind is compared, not binding or options. Codes unknown to PlanRow never fit, though it
// would plan a static row for them.
bool RowFits(const RowInputs& in, int kind) {
  switch (in.control) {
    case kControlStatic:
    case kControlEdit:
    case kControlCheck:
    case kControlChoice:
    case kControlPicker: {
      const std::optional<RowPlan> plan = PlanRow(in);
      return plan && plan->kind == kind;
    }
    default:
      return false;
  }
}

}  // namespace kelo::views::property
