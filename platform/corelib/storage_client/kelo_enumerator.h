// Enumerators over the children of a storage that hand out ready wrappers
// instead of names or ids: CKeloStorageEnumerator, CKeloStreamEnumerator
// and CKeloPropertyEnumerator.
//
// Each holds the enumerator interface and the enumerated storage (the
// enumerator's parent). Copies share the enumerator object and so its
// position. Children come in the order the storage reports them; a child
// that cannot be opened ends the walk with an empty wrapper.
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/contracts/storage_interfaces.h"

namespace kelo::corelib {

// The interface and its parent, shared by the three enumerators.
template <class I>
class EnumeratorHolder {
 public:
  EnumeratorHolder() = default;
  explicit EnumeratorHolder(I* enumerator) : enumerator_(enumerator) { ReadParent(); }
  explicit EnumeratorHolder(IUnknown* object) {
    if (object != nullptr) object->QueryInterface(I::kIid, reinterpret_cast<void**>(&enumerator_));
    ReadParent();
  }

  bool IsValid() const { return static_cast<bool>(enumerator_); }
  I* GetInterface() const { return enumerator_.Get(); }
  const CKeloStorage& GetParent() const { return parent_; }

 protected:
  CComPtr<I> enumerator_;
  CKeloStorage parent_;

 private:
  void ReadParent() {
    if (!enumerator_) return;
    CComPtr<IDispatch> parent;
    if (SUCCEEDED(enumerator_->GetParent(&parent))) parent_ = parent.Get();
  }
};

class CKeloStorageEnumerator : public kelo::corelib::EnumeratorHolder<kelo::storage::IKeloStorageEnumerator> {
 public:
  CKeloStorageEnumerator() = default;
  CKeloStorageEnumerator(kelo::storage::IKeloStorageEnumerator* enumerator) : EnumeratorHolder(enumerator) {}
  CKeloStorageEnumerator(const CComPtr<kelo::storage::IKeloStorageEnumerator>& enumerator) : EnumeratorHolder(enumerator.Get()) {}
  CKeloStorageEnumerator(IUnknown* object) : EnumeratorHolder(object) {}
  // A copy shares the position but counts its own index from 0.
  CKeloStorageEnumerator(const CKeloStorageEnumerator& other) : EnumeratorHolder(other) {}
  CKeloStorageEnumerator& operator=(const CKeloStorageEnumerator& other) {
    EnumeratorHolder::operator=(other);
    index_ = 0;
    return *this;
  }
  virtual ~CKeloStorageEnumerator() = default;

  CKeloStorage GetFirst();
  CKeloStorage GetNext();
  // The position of the storage last handed out, from 0.
  ULONG GetIndex() const { return index_; }

 private:
  CKeloStorage Open(HRESULT hr, const CComBSTR& name) const;

  ULONG index_ = 0;
};

class CKeloStreamEnumerator : public kelo::corelib::EnumeratorHolder<kelo::storage::IKeloStreamEnumerator> {
 public:
  CKeloStreamEnumerator() = default;
  CKeloStreamEnumerator(kelo::storage::IKeloStreamEnumerator* enumerator) : EnumeratorHolder(enumerator) {}
  CKeloStreamEnumerator(const CComPtr<kelo::storage::IKeloStreamEnumerator>& enumerator) : EnumeratorHolder(enumerator.Get()) {}
  CKeloStreamEnumerator(IUnknown* object) : EnumeratorHolder(object) {}
  virtual ~CKeloStreamEnumerator() = default;

  CKeloStream GetFirst() const;
  CKeloStream GetNext() const;

 private:
  CKeloStream Open(HRESULT hr, const CComBSTR& name) const;
};

class CKeloPropertyEnumerator : public kelo::corelib::EnumeratorHolder<kelo::storage::IKeloPropertyEnumerator> {
 public:
  CKeloPropertyEnumerator() = default;
  CKeloPropertyEnumerator(kelo::storage::IKeloPropertyEnumerator* enumerator) : EnumeratorHolder(enumerator) {}
  CKeloPropertyEnumerator(const CComPtr<kelo::storage::IKeloPropertyEnumerator>& enumerator)
      : EnumeratorHolder(enumerator.Get()) {}
  CKeloPropertyEnumerator(IUnknown* object) : EnumeratorHolder(object) {}
  virtual ~CKeloPropertyEnumerator() = default;

  CKeloProperty GetFirst() const;
  CKeloProperty GetNext() const;

 private:
  CKeloProperty Open(HRESULT hr, ULONG id) const;
};

}  // namespace kelo::corelib
