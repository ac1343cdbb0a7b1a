// The protocol_bytebus module: the ByteBus process-log and process-start classes.
#include "platform/com/connection_point.h"
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "protocols/bytebus/protocol_bytebus.h"
#include "platform/oleaut/provide_class_info.h"
#include "protocols/bytebus/protocol_state_bytebus.h"
#include "protocols/framework/com_protocol.h"

namespace kelo::bytebus {

using kelo::protocols::CComProtocolObject;
using kelo::protocols::CATID_KeloProtocol;
using kelo::corelib::MakeManaged;

namespace {

class ComProtocolByteBus final : public CComProtocolObject<IProtocolByteBus> {
 public:
  ComProtocolByteBus() { SetState(MakeManaged<CProtocolStateByteBus>(CProtocolStateByteBus::ModeProcessLog)); }
};

class ComProtocolByteBusPs final : public CComProtocolObject<IProtocolByteBus>,
                                   public kelo::com::ConnectionPointContainerImpl,
                                   public IProvideClassInfo2 {
  using Object = CComProtocolObject<IProtocolByteBus>;

 public:
  ComProtocolByteBusPs() {
    SetState(MakeManaged<CProtocolStateByteBus>(CProtocolStateByteBus::ModeProcessStart));
    AddConnectionPoint(&events_);
  }
  ~ComProtocolByteBusPs() override { events_.DisconnectAll(); }

  HRESULT QueryInterface(REFIID riid, void** ppv) override { return Object::QueryInterface(riid, ppv); }
  ULONG AddRef() override { return Object::AddRef(); }
  ULONG Release() override { return Object::Release(); }

  // This platform carries no type information; the event interface is
  // still named as the default source.
  HRESULT GetClassInfo(ITypeInfo** ppTI) override {
    if (ppTI == nullptr) return E_POINTER;
    *ppTI = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetGUID(DWORD dwGuidKind, GUID* pGUID) override {
    if (pGUID == nullptr) return E_POINTER;
    if (dwGuidKind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) {
      *pGUID = GUID_NULL;
      return E_INVALIDARG;
    }
    *pGUID = DIID__IProtocolEvents;
    return S_OK;
  }

 protected:
  void* QueryInterfaceExtra(REFIID riid) override {
    if (riid == IID_IConnectionPointContainer) return static_cast<IConnectionPointContainer*>(this);
    if (riid == IID_IProvideClassInfo || riid == IID_IProvideClassInfo2) return static_cast<IProvideClassInfo2*>(this);
    return nullptr;
  }

 private:
  kelo::com::ConnectionPoint events_{this, DIID__IProtocolEvents};
};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::protocols::kProtocolByteBus, kCategories, kelo::com::CreateComponent<ComProtocolByteBus>),
    kelo::Registration(kelo::protocols::kProtocolByteBusPs, kCategories,
                       kelo::com::CreateComponent<ComProtocolByteBusPs>),
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::bytebus
