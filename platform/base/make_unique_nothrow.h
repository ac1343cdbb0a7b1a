// std::make_unique for the allocations whose failure is an answer, not an
// exception: buffers sized by what a device or a file says, objects made on
// paths that report E_OUTOFMEMORY. Both answer null when memory runs out.
//
//   std::unique_ptr<BYTE[]> bytes = kelo::MakeUniqueArrayNoThrow<BYTE>(count);
//   if (!bytes) return E_OUTOFMEMORY;
//
// The array's elements are default-initialised, as `new T[n]` leaves them.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace kelo {

template <class T, class... Args>
std::unique_ptr<T> MakeUniqueNoThrow(Args&&... args) {
  static_assert(!std::is_array_v<T>, "MakeUniqueArrayNoThrow makes arrays");
  return std::unique_ptr<T>(new (std::nothrow) T(std::forward<Args>(args)...));
}

template <class T>
std::unique_ptr<T[]> MakeUniqueArrayNoThrow(std::size_t count) {
  return std::unique_ptr<T[]>(new (std::nothrow) T[count]);
}

}  // namespace kelo
