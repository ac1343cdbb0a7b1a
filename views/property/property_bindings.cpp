/*
 * Moves values between a property and the row that shows it. The base class holds the flow: Load
 * and Reload read and show, Commit takes the row's value and either writes it or parks it in
 * buffer_, and Flush writes what is parked. The derived classes supply the conversions
 * SetItemValue and GetItemValue, and some replace Load or HasValue where choices are involved.
 * Late write rests on two values, read_ for what the property held and buffer_ for what the user
 * wants; a held change exists only while they differ.
 */
#include "views/property/property_bindings.h"

#include "platform/atl/ccombstr.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/text/code_page.h"
#include "views/option_tree/option_tree.h"
#include "views/option_tree/option_tree_item_check_box.h"
#include "views/option_tree/option_tree_item_color.h"
#include "views/option_tree/option_tree_item_combo_box.h"
#include "views/option_tree/option_tree_item_edit.h"
#include "views/option_tree/option_tree_item_file.h"
#include "views/option_tree/option_tree_item_ip_address.h"
#include "views/option_tree/option_tree_item_radio.h"
#include "views/option_tree/option_tree_item_static.h"
#include "views/property/value_difference.h"

namespace kelo::views::property {

using kelo::corelib::CComVariantExt;
using kelo::corelib::CKeloProperty;

namespace ot = kelo::views::option_tree;

namespace {

std::string ToUtf8(const CString& ansi) { return kelo::text::AnsiToUtf8(ansi.GetString()); }
// A null BSTR counts as empty text. The view is built from a bare pointer, so text ends at the
// first NUL.
std::string BstrToUtf8(BSTR text) { return text ? kelo::text::Utf16ToUtf8(std::u16string_view(text)) : std::string(); }

// Clear comes first because the fields are then set by hand: it frees what the variant held, and
// the variant owns the new BSTR afterwards.
void SetText(CComVariantExt& value, const std::string& utf8) {
  value.Clear();
  value.vt = VT_BSTR;
  value.bstrVal = ::SysAllocString(kelo::text::Utf8ToUtf16(utf8).c_str());
}

void SetNumber(CComVariantExt& value, std::uint32_t number) {
  value.Clear();
  value.vt = VT_UI4;
  value.ulVal = number;
}

std::uint32_t AsNumber(const VARIANT& value) { return CComVariantExt(value).GetULong(); }

}  // namespace

// Accepts two shapes: a one-dimensional array of BSTR, giving texts only, and a two-dimensional
// array of VARIANT with the text in column 0 and the value in column 1. Another array still
// reports present, but without entries. An empty array has its upper bound one below the lower, so
// the loops do not run.
Choices ReadChoices(const VARIANT& choices) {
  Choices read;
  if (!(choices.vt & VT_ARRAY) || !choices.parray) return read;
  SAFEARRAY* array = choices.parray;
  read.present = true;
  LONG low = 0;
  LONG high = -1;
  if (FAILED(SafeArrayGetLBound(array, 1, &low)) || FAILED(SafeArrayGetUBound(array, 1, &high))) return read;
  if (SafeArrayGetDim(array) == 1 && (choices.vt & VT_TYPEMASK) == VT_BSTR) {
    for (LONG i = low; i <= high; ++i) {
      // SafeArrayGetElement hands out a copy of the string, which has to be freed here.
      BSTR text = nullptr;
      if (FAILED(SafeArrayGetElement(array, &i, &text))) continue;
      read.entries.push_back({BstrToUtf8(text), std::nullopt});
      ::SysFreeString(text);
    }
    return read;
  }
  if (SafeArrayGetDim(array) == 2 && (choices.vt & VT_TYPEMASK) == VT_VARIANT) {
    read.two_dimensional = true;
    for (LONG i = low; i <= high; ++i) {
      CComVariant text;
      CComVariant value;
      LONG text_at[2] = {i, 0};
      LONG value_at[2] = {i, 1};
      SafeArrayGetElement(array, text_at, &text);
      SafeArrayGetElement(array, value_at, &value);
      Choice choice{text.vt == VT_BSTR ? BstrToUtf8(text.bstrVal) : std::string(), std::nullopt};
      // Only VT_UI4 counts as a value; with another type, such as VT_I4, the entry keeps its text
      // and has no value.
      if (value.vt == VT_UI4) choice.value = value.ulVal;
      read.entries.push_back(std::move(choice));
    }
  }
  return read;
}

COptionTreeItemContainerProperty::COptionTreeItemContainerProperty(ot::COptionTreeItem* item, CKeloProperty property,
                                                                   const IPropertyBindingHost& host)
    : COptionTreeItemContainer(item), property_(std::move(property)), host_(host) {}

// In late-write mode this drops a change not yet flushed: buffer_ and read_ both become the stored
// value, so HoldsChange is false afterwards.
void COptionTreeItemContainerProperty::Reload() {
  if (IsLateWrite() && property_.IsValid()) {
    buffer_ = property_.GetValue();
    read_ = buffer_;
  }
  Show();
}

// Needs read_, which stays unset until a Reload or Commit in late-write mode; without it there is
// nothing to compare the buffer with.
bool COptionTreeItemContainerProperty::HoldsChange() const {
  return IsLateWrite() && property_.IsValid() && read_ && ValuesDiffer(*read_, buffer_);
}

// Example: 5 was read and the user chose 7. If the property now holds 6, it differs from both and
// the result is true. If it holds 7, someone stored the same value, and if it still holds 5,
// nobody touched it; both give false.
bool COptionTreeItemContainerProperty::ChangedBehind() const {
  if (!HoldsChange()) return false;
  const CComVariant stored = property_.GetValue();
  return ValuesDiffer(*read_, stored) && ValuesDiffer(stored, buffer_);
}

// Skipping a write is not a failure: write_failed_ stays false when nothing is held or the
// property changed behind the row. After a failed write read_ keeps its old value, so the change
// is still held and a later Flush tries again.
void COptionTreeItemContainerProperty::Flush() {
  write_failed_ = false;
  if (!HoldsChange() || ChangedBehind()) return;
  write_failed_ = !property_.SetValue(buffer_, true, true);
  if (!write_failed_) read_ = buffer_;
}

// A row that yields no value, such as a combo box without a selection, leaves property and buffer
// untouched. Late write only fills the buffer; otherwise the value is stored at once.
void COptionTreeItemContainerProperty::Commit() {
  if (!property_.IsValid()) return;
  CComVariantExt shown;
  if (!GetItemValue(shown)) return;
  if (IsLateWrite()) {
    // The mode is asked at each call and may have been switched on after the row was loaded. The
    // stored value then becomes the base that Flush compares with.
    if (!read_) read_ = CComVariantExt(property_.GetValue());
    buffer_ = shown;
    if (ValuesDiffer(property_.GetValue(), buffer_)) SetModified(true);
    return;
  }
  // The old value must be fetched before the write. The property is then read again, so the row is
  // marked only if the stored value really changed, not because a write was tried.
  const CComVariant old = property_.GetValue();
  write_failed_ = !property_.SetValue(shown, true, true);
  if (ValuesDiffer(property_.GetValue(), old)) SetModified(true);
}

void COptionTreeItemContainerProperty::Show() {
  if (IsLateWrite()) {
    SetItemValue(buffer_);
  } else if (property_.IsValid()) {
    SetItemValue(property_.GetValue());
  }
}

// Compares the row itself with the property, not the buffer, and can also clear the mark.
// IsValueModified makes the same comparison without touching the flag.
void COptionTreeItemContainerProperty::UpdateModified() {
  if (!property_.IsValid()) return;
  CComVariantExt shown;
  if (GetItemValue(shown)) SetModified(ValuesDiffer(property_.GetValue(), shown));
}

// Writes the display flags only when the collapsed bit has to change, so repeating a state causes
// no write, and the other bits are kept.
void COptionTreeItemContainerProperty::OnExpandChanged(bool expanded) {
  if (!property_.IsValid()) return;
  const ULONG display = property_.GetDisplay();
  const bool collapsed_bit = (display & kDisplayCollapsed) != 0;
  if (!expanded && !collapsed_bit) property_.SetDisplay(display | kDisplayCollapsed);
  if (expanded && collapsed_bit) property_.SetDisplay(display & ~kDisplayCollapsed);
}

bool COptionTreeItemContainerProperty::IsValueModified() const {
  if (!property_.IsValid()) return false;
  CComVariantExt shown;
  return GetItemValue(shown) && ValuesDiffer(property_.GetValue(), shown);
}

// Only a required property can fail, and only while the view validates; what counts as filled is
// left to the virtual HasValue.
bool COptionTreeItemContainerProperty::IsValid() const {
  if ((host_.GetViewGui() & pvgfNoValidate) || !property_.IsValid() || !(property_.GetUi() & kUiRequired)) return true;
  return HasValue();
}

// Late write has to judge the buffer, since the property still holds the old value; a buffer the
// property cannot format counts as no value.
bool COptionTreeItemContainerProperty::HasValue() const {
  if (!IsLateWrite()) return !property_.IsEmpty();
  CString text;
  return property_.BuildFrom(buffer_, text) && !text.IsEmpty();
}

void COptionTreeItemContainerProperty::SetModified(bool modified) {
  ot::COptionTreeItem* item = GetItem();
  if (modified != modified_ && item && item->IsAttached()) {
    item->GetTree()->Invalidate();
    // Set before Notify, so that a handler asking IsModified gets the new state. A row without a
    // tree only records the flag, and an unchanged state notifies nobody.
    modified_ = modified;
    item->Notify(ot::kNotifyItemChanged);
    return;
  }
  modified_ = modified;
}

std::optional<CComVariantExt> COptionTreeItemContainerProperty::GetShownValue() const {
  CComVariantExt shown;
  if (!GetItemValue(shown)) return std::nullopt;
  return shown;
}

std::string COptionTreeItemContainerProperty::Formatted(const VARIANT& value) const {
  CString text;
  if (!property_.BuildFrom(value, text)) return CComVariantExt(value).GetString().GetString();
  return ToUtf8(text);
}

namespace {

template <class Item>
class CBinding : public COptionTreeItemContainerProperty {
 public:
  using COptionTreeItemContainerProperty::COptionTreeItemContainerProperty;

 protected:
  // The cast is unchecked: the row given to the constructor must really be an Item, so kind and
  // row have to be paired correctly by the caller of MakeBinding.
  Item& Row() const { return static_cast<Item&>(*GetItem()); }
};

class CStaticBinding final : public CBinding<ot::COptionTreeItemStatic> {
 public:
  using CBinding::CBinding;
  void SetItemValue(const VARIANT& value) override { Row().SetStaticText(Formatted(value)); }
  // Returning false makes Commit stop early, so a static row never writes its formatted text into
  // the property.
  bool GetItemValue(CComVariantExt& value) const override {
    value.Clear();
    return false;
  }
};

class CEditBinding : public CBinding<ot::COptionTreeItemEdit> {
 public:
  using CBinding::CBinding;
  void SetItemValue(const VARIANT& value) override { Row().SetText(ToUtf8(CComVariantExt(value).GetString())); }
  bool GetItemValue(CComVariantExt& value) const override {
    SetText(value, Row().GetText());
    return true;
  }
};

// Shows the text as the property formats it and lets the property parse it back. Text that does
// not parse yields no value, so Commit keeps what was stored.
class CFilterEditBinding final : public CEditBinding {
 public:
  using CEditBinding::CEditBinding;
  void SetItemValue(const VARIANT& value) override { Row().SetText(Formatted(value)); }
  bool GetItemValue(CComVariantExt& value) const override {
    CComVariant parsed;
    const std::string ansi = kelo::text::Utf8ToAnsi(Row().GetText());
    if (!property_.ParseTo(ansi.c_str(), parsed)) return false;
    value = parsed;
    return true;
  }
};

class CIpAddressBinding final : public CBinding<ot::COptionTreeItemIPAddress> {
 public:
  using CBinding::CBinding;
  void SetItemValue(const VARIANT& value) override { Row().SetAddress(AsNumber(value)); }
  bool GetItemValue(CComVariantExt& value) const override {
    SetNumber(value, Row().GetAddress());
    return true;
  }
};

class CCheckBoxBinding final : public CBinding<ot::COptionTreeItemCheckBox> {
 public:
  using CBinding::CBinding;
  void SetItemValue(const VARIANT& value) override { Row().SetCheck(CComVariantExt(value).GetBool()); }
  bool GetItemValue(CComVariantExt& value) const override {
    value = Row().GetCheck();
    return true;
  }
};

class CColorBinding final : public CBinding<ot::COptionTreeItemColor> {
 public:
  using CBinding::CBinding;
  void SetItemValue(const VARIANT& value) override {
    if (property_.IsValid()) {
      const CComVariant fallback = property_.GetDefault();
      // A property without a default leaves the row's default colour alone instead of turning an
      // empty variant into a colour.
      if (fallback.vt != VT_EMPTY && fallback.vt != VT_NULL) Row().SetDefaultColour(AsNumber(fallback));
    }
    Row().SetColour(AsNumber(value));
  }
  bool GetItemValue(CComVariantExt& value) const override {
    SetNumber(value, Row().GetColour());
    return true;
  }
};

class CFileBinding final : public CBinding<ot::COptionTreeItemFile> {
 public:
  using CBinding::CBinding;
  void SetItemValue(const VARIANT& value) override { Row().SetPath(ToUtf8(CComVariantExt(value).GetString())); }
  bool GetItemValue(CComVariantExt& value) const override {
    SetText(value, Row().GetPath());
    return true;
  }
};

class CComboBoxBinding final : public CBinding<ot::COptionTreeItemComboBox> {
 public:
  using CBinding::CBinding;
  // The entries must be in place before Reload, because showing the value selects one of them by
  // its text. Empty texts are not offered, but they stay in choices_, where HasValue looks at the
  // first entry.
  void Load() override {
    Row().ResetContent();
    choices_ = property_.IsValid() ? ReadChoices(property_.GetChoices()) : Choices();
    for (const Choice& choice : choices_.entries) {
      if (choice.text.empty()) continue;
      const int index = Row().AddString(choice.text);
      if (choices_.two_dimensional && choice.value) {
        Row().SetItemData(index, *choice.value);
        with_values_ = true;
      }
    }
    Reload();
  }
  // An empty value is no choice. Every entry begins with the empty text,
  // so looking it up would show the first entry as chosen, which the
  // property does not hold, and a commit would write it unasked.
  void SetItemValue(const VARIANT& value) override {
    const std::string shown = Formatted(value);
    if (shown.empty()) {
      Row().ClearSelection();
    } else {
      Row().SelectString(shown);
    }
  }
  bool GetItemValue(CComVariantExt& value) const override {
    const std::optional<int> selected = Row().GetSelection();
    if (!selected) return false;
    // With paired values the number behind the entry is stored; otherwise its text is.
    if (with_values_) {
      SetNumber(value, Row().GetItemData(*selected));
    } else {
      SetText(value, Row().GetString(*selected));
    }
    return true;
  }
  // Without choices there is nothing to pick, so the row passes. In a plain list the first entry
  // stands for "not chosen": with the choices "None", "A" and "B", the value "None" fails and "A"
  // passes. With paired values the number 0 plays that part.
  bool HasValue() const override {
    if (!choices_.present || choices_.entries.empty()) return true;
    if (!choices_.two_dimensional) {
      const std::string current =
          IsLateWrite() ? ToUtf8(buffer_.GetString()) : ToUtf8(property_.Build());
      return current != choices_.entries.front().text;
    }
    const std::uint32_t current = IsLateWrite() ? buffer_.GetULong() : property_.GetValueULong();
    return current != 0;
  }

 private:
  Choices choices_;
  bool with_values_ = false;
};

class CRadioBinding final : public CBinding<ot::COptionTreeItemRadio> {
 public:
  CRadioBinding(ot::COptionTreeItem* item, CKeloProperty property, const IPropertyBindingHost& host,
                std::uint32_t accessory)
      : CBinding(item, std::move(property), host), accessory_(accessory) {}
  void Load() override {
    Row().RemoveAll();
    const Choices choices = property_.IsValid() ? ReadChoices(property_.GetChoices()) : Choices();
    const std::size_t first = (accessory_ & pvafIgnoreFirstValue) ? 1 : 0;
    for (std::size_t i = first; i < choices.entries.size(); ++i) {
      const Choice& choice = choices.entries[i];
      if (choice.text.empty()) continue;
      ot::RadioOption& option = Row().AddOption(choice.text, false);
      // The index counts from the start of the full array, so with the first choice left out, the
      // option made from entry 1 gets 1, not 0. A paired value replaces it below.
      option.value = static_cast<std::uint32_t>(i);
      if (choices.two_dimensional && choice.value) {
        option.value = *choice.value;
        with_values_ = true;
      }
    }
    Reload();
  }
  void SetItemValue(const VARIANT& value) override {
    const std::uint32_t number = AsNumber(value);
    const int shift = (accessory_ & pvafIgnoreFirstValue) ? 1 : 0;
    // A value without its option shows no check rather than a stale one.
    if (!Row().CheckIndex(static_cast<int>(number) - shift)) Row().ClearCheck();
  }
  bool GetItemValue(CComVariantExt& value) const override {
    const int checked = Row().GetCheckedIndex();
    // No checked option means no value; the test also keeps a negative index away from the option
    // list.
    if (checked < 0) return false;
    const ot::RadioOption& option = Row().GetOptions()[checked];
    if (with_values_) {
      SetNumber(value, option.value);
    } else {
      SetText(value, option.text);
    }
    return true;
  }
  // Judges the row's check mark rather than buffer or property, so the answer is the same in both
  // write modes.
  bool HasValue() const override { return Row().GetCheckedIndex() >= 0; }

 private:
  std::uint32_t accessory_;
  bool with_values_ = false;
};

// Commit has to be disabled here: the inherited GetItemValue clears the value and reports success,
// so the base Commit would write an empty value into the property.
class CEmptyBinding final : public COptionTreeItemContainerProperty {
 public:
  using COptionTreeItemContainerProperty::COptionTreeItemContainerProperty;
  void Commit() override {}
  void Show() override {}
};

}  // namespace

// The binding keeps a reference to host, which must therefore outlive it, and its own property
// wrapper. Only the radio binding uses accessory. A kind outside the listed ones yields null.
std::unique_ptr<COptionTreeItemContainerProperty> MakeBinding(BindingKind kind, ot::COptionTreeItem* item,
                                                              const CKeloProperty& property,
                                                              const IPropertyBindingHost& host,
                                                              std::uint32_t accessory) {
  switch (kind) {
    case BindingKind::kStatic: return std::make_unique<CStaticBinding>(item, property, host);
    case BindingKind::kEdit: return std::make_unique<CEditBinding>(item, property, host);
    case BindingKind::kFilterEdit: return std::make_unique<CFilterEditBinding>(item, property, host);
    case BindingKind::kIpAddress: return std::make_unique<CIpAddressBinding>(item, property, host);
    case BindingKind::kCheckBox: return std::make_unique<CCheckBoxBinding>(item, property, host);
    case BindingKind::kRadio: return std::make_unique<CRadioBinding>(item, property, host, accessory);
    case BindingKind::kComboBox: return std::make_unique<CComboBoxBinding>(item, property, host);
    case BindingKind::kColor: return std::make_unique<CColorBinding>(item, property, host);
    case BindingKind::kFile: return std::make_unique<CFileBinding>(item, property, host);
    case BindingKind::kEmpty: return std::make_unique<CEmptyBinding>(item, property, host);
  }
  return nullptr;
}

}  // namespace kelo::views::property
