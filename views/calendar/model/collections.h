// The calendar's lists: counted vectors of its objects, a non-owning list
// of items and strings.
// Every index is checked: an index outside 0 .. count - 1 reads none (or
// the empty text) and removes nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"

namespace kelo::calendar {

// Holds one count on each element; missing elements are never added.
template <class X>
class CCalendarVector : public kelo::corelib::CManagedObject {
 public:
  using Ptr = kelo::corelib::CManagedObjectPtr<X>;

  int32_t GetCount() const { return static_cast<int32_t>(elements_.size()); }
  bool IsEmpty() const { return elements_.empty(); }
  Ptr GetAt(int32_t index) const { return InRange(index) ? elements_[index] : Ptr(); }
  void Add(Ptr element) {
    if (element) elements_.push_back(std::move(element));
  }
  void RemoveAt(int32_t index) {
    if (InRange(index)) elements_.erase(elements_.begin() + index);
  }
  // The first element with the same key (IsSameKey), or -1.
  int32_t IndexOf(const X* element) const {
    if (element == nullptr) return -1;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
      if (elements_[i] && elements_[i]->IsSameKey(element)) return static_cast<int32_t>(i);
    }
    return -1;
  }
  void Remove(const X* element) { RemoveAt(IndexOf(element)); }
  virtual void Clear() { elements_.clear(); }
  void Reverse() { std::reverse(elements_.begin(), elements_.end()); }

  auto begin() const { return elements_.begin(); }
  auto end() const { return elements_.end(); }

 protected:
  bool InRange(int32_t index) const { return index >= 0 && index < GetCount(); }
  std::vector<Ptr>& Elements() { return elements_; }

 private:
  std::vector<Ptr> elements_;
};

// A list of objects that others own (the items that pass through a unit or
// a day top): the owners remove them before they go.
template <class X>
class CCalendarAssortment {
 public:
  int32_t GetCount() const { return static_cast<int32_t>(elements_.size()); }
  X* GetAt(int32_t index) const { return InRange(index) ? elements_[index] : nullptr; }
  void Add(X* element) {
    if (element != nullptr) elements_.push_back(element);
  }
  int32_t IndexOf(const X* element) const {
    if (element == nullptr) return -1;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
      if (elements_[i]->IsSameKey(element)) return static_cast<int32_t>(i);
    }
    return -1;
  }
  bool Contains(const X* element) const { return IndexOf(element) >= 0; }
  void RemoveAt(int32_t index) {
    if (InRange(index)) elements_.erase(elements_.begin() + index);
  }
  void Remove(const X* element) { RemoveAt(IndexOf(element)); }
  // Removes this very object, whatever the keys say.
  void RemoveObject(const X* element) {
    std::erase(elements_, element);
  }
  void Clear() { elements_.clear(); }
  void Reverse() { std::reverse(elements_.begin(), elements_.end()); }

 private:
  bool InRange(int32_t index) const { return index >= 0 && index < GetCount(); }

  std::vector<X*> elements_;
};

class CCalendarCollectionStrings : public kelo::corelib::CManagedObject {
 public:
  int32_t GetCount() const { return static_cast<int32_t>(strings_.size()); }
  std::string GetAt(int32_t index) const {
    return index >= 0 && index < GetCount() ? strings_[index] : std::string();
  }
  void Add(std::string text) { strings_.push_back(std::move(text)); }

 private:
  std::vector<std::string> strings_;
};

}  // namespace kelo::calendar
