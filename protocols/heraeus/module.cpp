// The protocol_heraeus module: the Heraeus oven reads of the Box,
// FunctionLine and Kelvitron controllers.
#include "platform/com/module.h"
#include "contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/heraeus/protocol_heraeus.h"
#include "protocols/heraeus/protocol_state_heraeus.h"

namespace {

template <class TState>
class ComProtocolHeraeus final : public CComProtocolObject<IProtocolHeraeus> {
 public:
  ComProtocolHeraeus() { SetState(new TState); }
};

using ComProtocolHeraeusBox = ComProtocolHeraeus<CProtocolStateHeraeusBox>;
using ComProtocolHeraeusFunctionLine = ComProtocolHeraeus<CProtocolStateHeraeusFunctionLine>;
using ComProtocolHeraeusKelvitron = ComProtocolHeraeus<CProtocolStateHeraeusKelvitron>;

constexpr GUID LIBID_ProtocolHeraeus = {0xB45F0E7A, 0x61C3, 0x4E9D, {0xA7, 0x2B, 0x3D, 0x88, 0x14, 0xF6, 0x5C, 0x09}};
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

template <class TClass>
constexpr kelo::com::ClassInfo Entry(const CLSID& clsid, const char* prog_id, const char* independent,
                                     const char* description) {
  return {
      .clsid = clsid,
      .prog_id = prog_id,
      .version_independent_prog_id = independent,
      .description = description,
      .threading_model = "Both",
      .categories = kCategories,
      .category_count = std::size(kCategories),
      .type_library = &LIBID_ProtocolHeraeus,
      .create = kelo::com::CreateComponent<TClass>,
  };
}

constexpr kelo::com::ClassInfo kClasses[] = {
    Entry<ComProtocolHeraeusBox>(CLSID_ComProtocolHeraeusBox, "Quorvane.Kelo.Protocol.Heraeus.Box.1",
                                 "Quorvane.Kelo.Protocol.Heraeus.Box", "Quorvane Kelo Protocol Heraeus Box Class"),
    Entry<ComProtocolHeraeusFunctionLine>(CLSID_ComProtocolHeraeusFunctionLine,
                                          "Quorvane.Kelo.Protocol.Heraeus.FunctionLine.1",
                                          "Quorvane.Kelo.Protocol.Heraeus.FunctionLine",
                                          "Quorvane Kelo Protocol Heraeus FunctionLine Class"),
    Entry<ComProtocolHeraeusKelvitron>(CLSID_ComProtocolHeraeusKelvitron, "Quorvane.Kelo.Protocol.Heraeus.Kelvitron.1",
                                       "Quorvane.Kelo.Protocol.Heraeus.Kelvitron",
                                       "Quorvane Kelo Protocol Heraeus Kelvitron Class"),
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
