// The key of a constructor that only T's own members may call, while the
// constructor itself is public so that std::make_unique, std::make_shared
// and the other factories can reach it:
//
//   class Handle {
//    public:
//     static std::unique_ptr<Handle> Open(int fd);  // checks fd first
//     Handle(kelo::PassKey<Handle>, int fd);
//   };
//   ... return std::make_unique<Handle>(kelo::PassKey<Handle>(), fd);
#pragma once

namespace kelo {

template <class T>
class PassKey {
  friend T;
  PassKey() = default;
};

}  // namespace kelo
