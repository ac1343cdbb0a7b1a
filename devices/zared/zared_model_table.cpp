#include "devices/zared/zared_model_table.h"

#include "devices/zared/device_zared_network.h"
#include "devices/zared/device_zared_serial.h"

namespace kelo::devices::zared {

namespace {

template <class T>
constexpr DeviceModelEntry Row(ULONG flags = 0) {
  return {T::kModelTypeId, &CreateDeviceModel<T>, flags};
}
constexpr ULONG kHidden = DeviceModelEntry::kHidden;

// CDeviceZaredKsHttpSpecial has no row: no device storage selects it.
constexpr DeviceModelEntry kModels[] = {
    Row<CDeviceZaredProfitronic>(),
    Row<CDeviceZaredNovotronicDebug>(kHidden),
    Row<CDeviceZaredNovotronic00>(),
    Row<CDeviceZaredNovotronic01>(),
    Row<CDeviceZaredNovotronic02>(),
    Row<CDeviceZaredNovotronic03>(),
    Row<CDeviceZaredNovotronic04>(),
    Row<CDeviceZaredNovotronic05>(),
    Row<CDeviceZaredNovotronic06>(),
    Row<CDeviceZaredNovotronic07>(),
    Row<CDeviceZaredNovotronic08>(),
    Row<CDeviceZaredNovotronic09>(),
    Row<CDeviceZaredNovotronic10>(),
    Row<CDeviceZaredNovotronic11>(),
    Row<CDeviceZaredMcu>(),
    Row<CDeviceZaredNovotronicUsb>(),
    Row<CDeviceZaredProfitronicPlus852x>(),
    Row<CDeviceZaredProfitronicPlus8535>(),
    Row<CDeviceZaredProfitronicPlus8536>(),
    Row<CDeviceZaredSensorModule>(),
    Row<CDeviceZaredSterilizer>(),
    Row<CDeviceZaredSterilizerUsb>(),
    Row<CDeviceZaredKsPrinter>(),
    Row<CDeviceZaredKsUsb>(),
    Row<CDeviceZaredKsHttpDefault>(kHidden),
    Row<CDeviceZaredDgs>(),
    Row<CDeviceZaredSteelCo01>(),
    Row<CDeviceZaredSteelCo02>(),
    Row<CDeviceZaredSteelCo03>(),
    Row<CDeviceZaredCube01>(),
    Row<CDeviceZaredCube02>(),
    Row<CDeviceZaredXkm01>(kHidden),
    Row<CDeviceZaredXkm02>(kHidden),
    Row<CDeviceZared862x01>(),
    Row<CDeviceZared863x01>(),
    Row<CDeviceZared868x01>(),
    Row<CDeviceZared85xx3201>(),
    Row<CDeviceZared7111>(),
    Row<CDeviceZared712x>(),
    Row<CDeviceZared85xx3001>(),
    {nullptr, nullptr, 0},
};

static_assert(std::size(kModels) == 41);

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kModels; }

}  // namespace kelo::devices::zared
