// A program that serves one class to its clients over the socket named by
// its argument and ends once the last object they held is released, as the
// main program does when a client started it.
#include <unistd.h>

#include <future>
#include <mutex>

#include "platform/com/com_object.h"
#include "platform/com/remote/testing/dispatch_stub.h"
#include "platform/com/remote/server.h"

namespace {

class CIdleObject : public kelo::com::remote::testing::DispatchStub<> {
 public:
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::promise<void> idle;
  std::once_flag once;
  kelo::com::remote::RemoteServer server(argv[1], ::getuid(), [](const GUID&) {
    return CComPtr<IDispatch>(MakeComObject<CIdleObject>().Get());
  });
  server.SetOnIdle([&] { std::call_once(once, [&] { idle.set_value(); }); });
  if (FAILED(server.Start())) return 1;
  idle.get_future().wait();
  server.Stop();
  return 0;
}
