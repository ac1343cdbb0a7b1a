// The protocol_hawo module: the Hawo sealer classes, one per record form.
#include "platform/com/module.h"
#include "contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/hawo/protocol_hawo.h"
#include "protocols/hawo/protocol_state_hawo.h"

namespace {

class ComProtocolHawoGeneric final : public CComProtocolObject<IProtocolHawo> {
 public:
  ComProtocolHawoGeneric() { SetState(new CProtocolStateHawo(kelo::hawo::CResultSetHawo::ModeText)); }
};

class ComProtocolHawoUsb final : public CComProtocolObject<IProtocolHawo> {
 public:
  ComProtocolHawoUsb() { SetState(new CProtocolStateHawo(kelo::hawo::CResultSetHawo::ModeBinary)); }
};

constexpr GUID LIBID_ProtocolHawo = {0xC41E97A3, 0x5F28, 0x4B0D, {0x8E, 0x61, 0x0A, 0x3D, 0xB7, 0x92, 0x4C, 0xE5}};
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {
    {
        .clsid = CLSID_ComProtocolHawoGeneric,
        .prog_id = "Quorvane.Kelo.Protocol.Hawo.Generic.1",
        .version_independent_prog_id = "Quorvane.Kelo.Protocol.Hawo.Generic",
        .description = "Quorvane Kelo Protocol Hawo Generic Class",
        .threading_model = "Both",
        .categories = kCategories,
        .category_count = std::size(kCategories),
        .type_library = &LIBID_ProtocolHawo,
        .create = kelo::com::CreateComponent<ComProtocolHawoGeneric>,
    },
    {
        .clsid = CLSID_ComProtocolHawoUsb,
        .prog_id = "Quorvane.Kelo.Protocol.Hawo.Usb.1",
        .version_independent_prog_id = "Quorvane.Kelo.Protocol.Hawo.Usb",
        .description = "Quorvane Kelo Protocol Hawo Usb Class",
        .threading_model = "Both",
        .categories = kCategories,
        .category_count = std::size(kCategories),
        .type_library = &LIBID_ProtocolHawo,
        .create = kelo::com::CreateComponent<ComProtocolHawoUsb>,
    },
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
