// EnumOver: a standard enumerator (Next, Skip, Reset, Clone) over a snapshot
// of items. Clones share the snapshot and keep their own position.
//
// Traits say how an item is handed out (Copy) and how a held one is let go
// (Release); for interface pointers both count references.
#pragma once

#include <memory>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/com/guard.h"

namespace kelo::com {

template <class T>
struct PlainItem {
  static void Copy(const T& from, T* to) { *to = from; }
  static void Release(T&) {}
};

template <class T, class Traits>
class ItemSnapshot {
 public:
  explicit ItemSnapshot(std::vector<T> items) : items_(std::move(items)) {}
  ItemSnapshot(const ItemSnapshot&) = delete;
  ItemSnapshot& operator=(const ItemSnapshot&) = delete;
  ~ItemSnapshot() {
    for (T& item : items_) Traits::Release(item);
  }
  const std::vector<T>& items() const { return items_; }

 private:
  std::vector<T> items_;
};

template <class IEnum, class T, class Traits = PlainItem<T>>
class EnumOver : public ComObject<IEnum> {
 public:
  using Snapshot = ItemSnapshot<T, Traits>;

  // Takes the items as they are: references they hold now belong to the enumerator.
  static CComPtr<IEnum> Create(std::vector<T> items) {
    auto snapshot = std::make_shared<Snapshot>(std::move(items));
    return CComPtr<IEnum>(MakeComObject<EnumOver>(std::move(snapshot), 0).Get());
  }

  EnumOver(std::shared_ptr<const Snapshot> snapshot, std::size_t pos)
      : snapshot_(std::move(snapshot)), pos_(pos) {}

  HRESULT Next(ULONG celt, T* rgelt, ULONG* pceltFetched) override {
    if (!rgelt || (celt > 1 && !pceltFetched)) return E_POINTER;
    const auto& items = snapshot_->items();
    ULONG n = 0;
    for (; n < celt && pos_ < items.size(); ++n, ++pos_) Traits::Copy(items[pos_], &rgelt[n]);
    if (pceltFetched) *pceltFetched = n;
    return n == celt ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG celt) override {
    std::size_t left = snapshot_->items().size() - pos_;
    std::size_t step = celt < left ? celt : left;
    pos_ += step;
    return step == celt ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    pos_ = 0;
    return S_OK;
  }
  HRESULT Clone(IEnum** ppenum) override {
    if (!ppenum) return E_POINTER;
    return Guard([&] {
      *ppenum = nullptr;
      auto copy = MakeComObject<EnumOver>(snapshot_, pos_);
      if (!copy) return E_OUTOFMEMORY;
      *ppenum = copy.Detach();
      return S_OK;
    });
  }

 private:
  std::shared_ptr<const Snapshot> snapshot_;
  std::size_t pos_;
};

}  // namespace kelo::com
