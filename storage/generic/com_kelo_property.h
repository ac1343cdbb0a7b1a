// CComKeloProperty: one property of a storage node, its value and fourteen
// metadata attributes, each kept in an attribute property set of the node
// under the property's id. Attributes are read once and remembered; writes
// go straight to the set unless the property is volatile.
//
// Locking: lock_ guards the remembered attributes; it is taken before the
// node's lock (reads and writes go through the node's sets), never after.
// Events go out with neither held. The id, flags and parent link are set by
// Bind before the object is handed out and never change after.
#pragma once

#include <array>
#include <memory>
#include <span>

#include "platform/base/mutex.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "storage/generic/com_kelo_storage.h"
#include "platform/contracts/storage_ids.h"

namespace kelo::storage {

class CComKeloProperty final
    : public ComObject<kelo::com::DispatchImpl<CComKeloProperty, IKeloProperty3>, ISupportErrorInfo,
                       kelo::com::ConnectionPointContainerImpl> {
 public:
  static constexpr ULONG kUnbound = 0xFFFFFFFF;

  CComKeloProperty();
  ~CComKeloProperty() override;

  static std::span<const kelo::com::DispatchMember<CComKeloProperty>> DispatchMembers();

  // Done once, by the storage that made the object.
  void Bind(ULONG id, std::shared_ptr<CComKeloStorage::Link> parent, ULONG flags);

  // IKeloProperty
  HRESULT GetId(ULONG* Id) override;
  HRESULT SetValue(VARIANT Value, VARIANT_BOOL Notify) override;
  HRESULT GetValue(VARIANT* Value) override;
  HRESULT HasValue(VARIANT_BOOL* Has) override;
  HRESULT SetName(BSTR Name) override;
  HRESULT GetName(BSTR* Name) override;
  HRESULT HasName(VARIANT_BOOL* Has) override;
  HRESULT SetFlags(ULONG Flags) override;
  HRESULT GetFlags(ULONG* Flags) override;
  HRESULT HasFlags(VARIANT_BOOL* Has) override;
  HRESULT SetFormat(BSTR Format) override;
  HRESULT GetFormat(BSTR* Format) override;
  HRESULT HasFormat(VARIANT_BOOL* Has) override;
  HRESULT SetMask(BSTR Mask) override;
  HRESULT GetMask(BSTR* Mask) override;
  HRESULT HasMask(VARIANT_BOOL* Has) override;
  HRESULT SetChoices(VARIANT Choices) override;
  HRESULT GetChoices(VARIANT* Choices) override;
  HRESULT HasChoices(VARIANT_BOOL* Has) override;
  HRESULT SetDefault(VARIANT Default) override;
  HRESULT GetDefault(VARIANT* Default) override;
  HRESULT HasDefault(VARIANT_BOOL* Has) override;
  HRESULT SetRange(VARIANT RangeFrom, VARIANT RangeTo) override;
  HRESULT GetRange(VARIANT* RangeFrom, VARIANT* RangeTo) override;
  HRESULT HasRange(VARIANT_BOOL* Has) override;
  HRESULT SetControl(ULONG Control) override;
  HRESULT GetControl(ULONG* Control) override;
  HRESULT HasControl(VARIANT_BOOL* Has) override;
  HRESULT SetType(ULONG Type) override;
  HRESULT GetType(ULONG* Type) override;
  HRESULT HasType(VARIANT_BOOL* Has) override;
  HRESULT SetDisplay(ULONG Display) override;
  HRESULT GetDisplay(ULONG* Display) override;
  HRESULT HasDisplay(VARIANT_BOOL* Has) override;
  HRESULT SetUi(ULONG Ui) override;
  HRESULT GetUi(ULONG* Ui) override;
  HRESULT HasUi(VARIANT_BOOL* Has) override;
  HRESULT SetEdit(ULONG Edit) override;
  HRESULT GetEdit(ULONG* Edit) override;
  HRESULT HasEdit(VARIANT_BOOL* Has) override;
  HRESULT Build(VARIANT_BOOL Default, BSTR* String) override;
  HRESULT Parse(BSTR String, VARIANT_BOOL Notify) override;
  HRESULT IsEmpty(VARIANT_BOOL* Empty) override;
  HRESULT GetPath(BSTR* Path) override;
  HRESULT GetParent(IDispatch** Parent) override;
  HRESULT NotifyClients(ULONG Type) override;
  // IKeloProperty2
  HRESULT SetSequence(LONG Sequence) override;
  HRESULT GetSequence(LONG* Sequence) override;
  HRESULT HasSequence(VARIANT_BOOL* Has) override;
  // IKeloProperty3
  HRESULT BuildFrom(VARIANT Value, BSTR* String) override;
  HRESULT ParseTo(BSTR String, VARIANT* Value) override;
  HRESULT SetInfo(BSTR Info) override;
  HRESULT GetInfo(BSTR* Info) override;
  HRESULT HasInfo(VARIANT_BOOL* Has) override;

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

  // The row of IKeloPropertyRows: the flags, display and value as GetFlags,
  // GetDisplay and GetValue answer them, handed to the sink under lock_
  // with the value as remembered, not copied.
  HRESULT ReadRow(kelo::corelib::IKeloPropertyRowSink& sink);

 private:
  // One attribute as last read or written; vt 0xFFFF: not read yet.
  static constexpr VARTYPE kNotRead = 0xFFFF;

  HRESULT ReadAttribute(Attribute a) KELO_REQUIRES(lock_);
  // The number GetNumber answers; 0 when it would fail.
  ULONG NumberOrZero(Attribute a) KELO_REQUIRES(lock_);
  // Sets *changed (when given) once a new value is stored and remembered:
  // the caller announces it after letting go of the lock.
  HRESULT WriteAttribute(Attribute a, const VARIANT& value, bool* changed = nullptr) KELO_REQUIRES(lock_);
  VARIANT& Slot(Attribute a) KELO_REQUIRES(lock_) { return slots_[static_cast<std::size_t>(a)]; }
  void ResetSlot(Attribute a) KELO_REQUIRES(lock_);
  void Announce(ULONG type);
  CComPtr<CComKeloStorage> Parent();

  HRESULT SetText(Attribute a, BSTR text);
  HRESULT GetText(Attribute a, BSTR* out);
  HRESULT SetNumber(Attribute a, ULONG value);
  HRESULT GetNumber(Attribute a, ULONG* out);
  HRESULT SetVariant(Attribute a, const VARIANT& value);
  HRESULT GetVariant(Attribute a, VARIANT* out);
  HRESULT Has(Attribute a, VARIANT_BOOL* out);

  // The text form (property_text.cpp).
  HRESULT ValueToText(const VARIANT& value, BSTR* out);
  HRESULT TextToValue(std::u16string_view text, VARIANT* out);
  HRESULT BuildChoices(VARIANT* out);

  kelo::RecursiveMutex lock_;
  kelo::com::ConnectionPoint events_{this, DIID__IKeloPropertyEvents};
  std::shared_ptr<CComKeloStorage::Link> parent_;
  ULONG id_ = kUnbound;
  ULONG flags_ = 0;
  std::array<VARIANT, kAttributeCount> slots_ KELO_GUARDED_BY(lock_);
};

}  // namespace kelo::storage
