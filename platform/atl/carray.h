// CArray<TYPE, ARG_TYPE>: a growable array whose elements lie contiguously
// and are owned by the array. Indexes are checked: an index outside the
// array throws std::out_of_range instead of touching memory it does not own.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/atl/cobject.h"

using INT_PTR = std::intptr_t;

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;
  CArray(const CArray&) = default;
  CArray& operator=(const CArray&) = default;
  ~CArray() override = default;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(data_.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  bool IsEmpty() const { return data_.empty(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }

  // New elements are value-initialised; a negative size empties the array.
  // `growBy` only tunes allocation and is accepted for compatibility.
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
    (void)growBy;
    data_.resize(newSize > 0 ? static_cast<std::size_t>(newSize) : 0);
  }
  void FreeExtra() { data_.shrink_to_fit(); }
  void RemoveAll() { data_.clear(); }

  const TYPE& GetAt(INT_PTR index) const { return data_.at(Checked(index)); }
  TYPE& GetAt(INT_PTR index) { return data_.at(Checked(index)); }
  void SetAt(INT_PTR index, ARG_TYPE element) { data_.at(Checked(index)) = element; }
  TYPE& ElementAt(INT_PTR index) { return data_.at(Checked(index)); }
  const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
  TYPE& operator[](INT_PTR index) { return ElementAt(index); }

  const TYPE* GetData() const { return data_.data(); }
  TYPE* GetData() { return data_.data(); }

  // Answers the index of the new element.
  INT_PTR Add(ARG_TYPE element) {
    data_.push_back(element);
    return GetSize() - 1;
  }
  // Grows the array when `index` lies beyond its end.
  void SetAtGrow(INT_PTR index, ARG_TYPE element) {
    std::size_t i = Checked(index);
    if (i >= data_.size()) data_.resize(i + 1);
    data_[i] = element;
  }
  // Answers the index of the first appended element.
  INT_PTR Append(const CArray& other) {
    INT_PTR first = GetSize();
    if (&other == this) {
      std::vector<TYPE> copy(other.data_);
      data_.insert(data_.end(), copy.begin(), copy.end());
    } else {
      data_.insert(data_.end(), other.data_.begin(), other.data_.end());
    }
    return first;
  }
  void Copy(const CArray& other) {
    if (&other != this) data_ = other.data_;
  }

  // Inserting beyond the end grows the array up to `index` first.
  void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1) {
    std::size_t i = Checked(index);
    if (count <= 0) return;
    TYPE value(element);  // the element may live in this array
    if (i > data_.size()) data_.resize(i);
    data_.insert(data_.begin() + static_cast<std::ptrdiff_t>(i), static_cast<std::size_t>(count), value);
  }
  void InsertAt(INT_PTR index, const CArray& other) {
    std::size_t i = Checked(index);
    std::vector<TYPE> copy(other.data_);
    if (i > data_.size()) data_.resize(i);
    data_.insert(data_.begin() + static_cast<std::ptrdiff_t>(i), copy.begin(), copy.end());
  }
  // Removes `count` elements from `index`; a range reaching past the end
  // throws, as an index outside the array does.
  void RemoveAt(INT_PTR index, INT_PTR count = 1) {
    std::size_t i = Checked(index);
    if (count < 0 || i + static_cast<std::size_t>(count) > data_.size()) {
      throw std::out_of_range("CArray::RemoveAt");
    }
    auto first = data_.begin() + static_cast<std::ptrdiff_t>(i);
    data_.erase(first, first + static_cast<std::ptrdiff_t>(count));
  }

 private:
  static std::size_t Checked(INT_PTR index) {
    if (index < 0) throw std::out_of_range("CArray index");
    return static_cast<std::size_t>(index);
  }

  std::vector<TYPE> data_;
};
