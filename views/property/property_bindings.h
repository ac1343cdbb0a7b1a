// The value bindings between the rows of the property view and storage
// properties: one class per row kind over COptionTreeItemContainerProperty,
// which converts, writes back (at once, or held back in late-write mode
// until Persist), keeps the modified state, answers the validity test and
// records a row's expanded state in the property.
//
// In late-write mode a binding keeps the value it read beside the one the
// user made: Persist writes only a value the user changed, and only over
// the value that was read, so that nothing changed meanwhile by another
// view or an engine is overwritten with an old one.
//
// A binding is owned by its row and reads the view's mode and gui flags
// at every call (IPropertyBindingHost), so a mode change holds at once.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/variants/com_variant_ext.h"
#include "views/option_tree/option_tree_item.h"
#include "views/option_tree/option_tree_item_container.h"
#include "views/property/property_rules.h"

namespace kelo::views::property {

// What the bindings read of their view.
class IPropertyBindingHost {
 public:
  virtual ~IPropertyBindingHost() = default;
  virtual std::uint32_t GetViewMode() const = 0;
  virtual std::uint32_t GetViewGui() const = 0;
};

inline constexpr std::uint32_t kModeListen = 1;
inline constexpr std::uint32_t kModeReadOnly = 2;
inline constexpr std::uint32_t kModeUserDefinedDisplay = 4;
inline constexpr std::uint32_t kModeLateWrite = 8;

// One entry of a property's choices.
struct Choice {
  std::string text;  // UTF-8
  std::optional<std::uint32_t> value;
};
struct Choices {
  bool present = false;      // an array at all
  bool two_dimensional = false;
  std::vector<Choice> entries;
};
Choices ReadChoices(const VARIANT& choices);

class COptionTreeItemContainerProperty : public option_tree::COptionTreeItemContainer {
 public:
  COptionTreeItemContainerProperty(option_tree::COptionTreeItem* item, kelo::corelib::CKeloProperty property,
                                   const IPropertyBindingHost& host);

  void Load() override { Reload(); }
  void Reload() override;
  void Flush() override;
  void Commit() override;
  void Show() override;
  void UpdateModified() override;
  void OnExpandChanged(bool expanded) override;
  bool IsValueModified() const override;
  bool IsValid() const override;
  bool IsModified() const override { return modified_; }

  const kelo::corelib::CKeloProperty& GetProperty() const { return property_; }
  void SetModified(bool modified);
  // Whether the last write into the property failed.
  bool WriteFailed() const { return write_failed_; }
  const kelo::corelib::CComVariantExt& GetBuffer() const { return buffer_; }
  // Late write: the user's value differs from the one read.
  bool HoldsChange() const;
  // Late write: the user changed the value, and the stored one is no longer
  // the one read and not the user's either; Flush then writes nothing.
  bool ChangedBehind() const;
  // The value the row shows, none when it shows none.
  std::optional<kelo::corelib::CComVariantExt> GetShownValue() const;

 protected:
  bool IsLateWrite() const { return (host_.GetViewMode() & kModeLateWrite) != 0; }
  virtual void SetItemValue(const VARIANT& /*value*/) {}
  // False when the row holds no value.
  virtual bool GetItemValue(kelo::corelib::CComVariantExt& value) const {
    value.Clear();
    return true;
  }
  virtual bool HasValue() const;
  // The value as the property formats it (UTF-8).
  std::string Formatted(const VARIANT& value) const;

  kelo::corelib::CKeloProperty property_;
  const IPropertyBindingHost& host_;
  kelo::corelib::CComVariantExt buffer_;
  // Late write: the property's value when last read or written; none
  // before the first read.
  std::optional<kelo::corelib::CComVariantExt> read_;
  bool modified_ = false;
  bool write_failed_ = false;
};

// The binding of a row of that kind, made for the row factory.
std::unique_ptr<COptionTreeItemContainerProperty> MakeBinding(BindingKind kind, option_tree::COptionTreeItem* item,
                                                              const kelo::corelib::CKeloProperty& property,
                                                              const IPropertyBindingHost& host,
                                                              std::uint32_t accessory);

}  // namespace kelo::views::property
