// A function-local static that is made on first use and never destroyed,
// for the process-wide objects that threads, modules or other statics may
// still reach while the static destructors run at exit:
//
//   Registry& Instance() {
//     static kelo::NoDestructor<Registry> registry;
//     return *registry;
//   }
//
// The object lives in the holder's own storage, so nothing is allocated and
// nothing is left for a leak check to find. A T with a private constructor
// names kelo::NoDestructor<T> its friend.
#pragma once

#include <new>
#include <utility>

namespace kelo {

template <class T>
class NoDestructor {
 public:
  template <class... Args>
  explicit NoDestructor(Args&&... args) {
    new (storage_) T(std::forward<Args>(args)...);
  }
  NoDestructor(const NoDestructor&) = delete;
  NoDestructor& operator=(const NoDestructor&) = delete;
  ~NoDestructor() = default;  // T's destructor is never called

  T* get() { return std::launder(reinterpret_cast<T*>(storage_)); }
  T& operator*() { return *get(); }
  T* operator->() { return get(); }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace kelo
