// The calendar's lists: counted vectors of its objects, a non-owning list
// of items, strings, the colour table, colour roles and the lane matrix.
// Every index is checked: an index outside 0 .. count - 1 reads none (or
// the empty text) and removes nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "corelib/system/managed_object.h"
#include "views/calendar/model/color.h"

namespace kelo::calendar {

// Holds one count on each element; missing elements are never added.
template <class X>
class CCalendarVector : public CManagedObject {
 public:
  using Ptr = CManagedObjectPtr<X>;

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

class CCalendarCollectionStrings : public CManagedObject {
 public:
  int32_t GetCount() const { return static_cast<int32_t>(strings_.size()); }
  std::string GetAt(int32_t index) const {
    return index >= 0 && index < GetCount() ? strings_[index] : std::string();
  }
  void Add(std::string text) { strings_.push_back(std::move(text)); }

 private:
  std::vector<std::string> strings_;
};

// Colours by number. An unknown number reads opaque black and is not
// entered, the same answer the renderer gives without a table.
class CCalendarColorTable : public CManagedObject {
 public:
  Argb GetColor(int32_t index) const {
    const auto found = colours_.find(index);
    return found != colours_.end() ? found->second : CCalendarColor::kOpaqueBlack;
  }
  bool Contains(int32_t index) const { return colours_.contains(index); }
  void SetColor(int32_t index, Argb colour) { colours_[index] = colour; }

 private:
  std::map<int32_t, Argb> colours_;
};

// Optional colours by role; drawing code asks Contains before it uses one.
template <class E>
class CCalendarCollectionColors {
 public:
  virtual ~CCalendarCollectionColors() = default;
  bool Contains(E role) const { return colours_.contains(role); }
  // 0 for an absent role, which stays absent.
  Argb Get(E role) const {
    const auto found = colours_.find(role);
    return found != colours_.end() ? found->second : 0;
  }
  void Set(E role, Argb colour) { colours_[role] = colour; }
  void Clear() { colours_.clear(); }

 private:
  std::map<E, Argb> colours_;
};

// Lanes for the layout: rows are days or units, columns are lanes, cells
// hold item numbers from 1 (0 is free). A value that finds no free column
// gets a new one, so every item has a lane; reads outside the matrix
// answer 0 and writes outside it are dropped.
class CCalendarMatrix {
 public:
  CCalendarMatrix(int32_t rows, int32_t columns);
  virtual ~CCalendarMatrix() = default;

  int32_t GetRowCount() const { return static_cast<int32_t>(cells_.size()); }
  int32_t GetColumnCount() const { return columns_; }
  int32_t Get(int32_t row, int32_t column) const;
  void Set(int32_t row, int32_t column, int32_t value);
  // The first cell holding `value`, column by column and row by row
  // within a column; false (and -1, -1) without one.
  bool Find(int32_t value, int32_t* row, int32_t* column) const;
  // Whether every cell of `column` from first to last row holds 0 (rows
  // outside the matrix count as free).
  bool IsFree(int32_t column, int32_t first_row, int32_t last_row) const;
  // Writes `value` into the first column free from first to last row and
  // answers it; -1 when first > last.
  int32_t Occupy(int32_t value, int32_t first_row, int32_t last_row);

 private:
  void AddColumn();

  std::vector<std::vector<int32_t>> cells_;
  int32_t columns_;
};

}  // namespace kelo::calendar
