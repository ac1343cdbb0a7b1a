#include "store/kelo_store_object_device.h"

#include <iterator>

namespace kelo::store {

namespace {

constexpr LPCSTR kDeviceKey = "U6r3zuapAjmqqmm5Pz177tjxFi";

using R = CKeloStoreObjectDevice;

// clang-format off
constexpr KeloDefaultRight kDeviceRights[] = {
    {3, R::ADD, 1, 0, kDeviceKey}, {3, R::MODIFY, 1, 0, kDeviceKey}, {3, R::DELETE, 1, 0, kDeviceKey},
    {7, R::ADD, 1, 1, kDeviceKey}, {7, R::MODIFY, 1, 1, kDeviceKey}, {7, R::DELETE, 1, 1, kDeviceKey},
    {1, R::ADD, 1, 1, kDeviceKey}, {1, R::MODIFY, 1, 1, kDeviceKey}, {1, R::DELETE, 1, 1, kDeviceKey},
    {6, R::ADD, 0, 1, kDeviceKey}, {6, R::MODIFY, 0, 1, kDeviceKey}, {6, R::DELETE, 0, 1, kDeviceKey},
    {2, R::ADD, 0, 1, kDeviceKey}, {2, R::MODIFY, 0, 1, kDeviceKey}, {2, R::DELETE, 0, 1, kDeviceKey},
    {5, R::ADD, 1, 1, kDeviceKey}, {5, R::MODIFY, 1, 1, kDeviceKey}, {5, R::DELETE, 1, 1, kDeviceKey},
    {4, R::ADD, 0, 0, kDeviceKey}, {4, R::MODIFY, 0, 0, kDeviceKey}, {4, R::DELETE, 0, 0, kDeviceKey},
};
// clang-format on

}  // namespace

LPCSTR CKeloStoreObjectDevice::GetStorageName() { return kDeviceKey; }

bool CKeloStoreObjectDevice::InitRights(ULONG groupKind) {
  if (!IsValid()) return false;
  AddCaption(kDeviceKey);
  return AddRights(groupKind, kDeviceRights, static_cast<int>(std::size(kDeviceRights)));
}

}  // namespace kelo::store
