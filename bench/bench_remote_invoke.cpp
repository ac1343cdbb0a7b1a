// One dispatch call from another program's side of the local socket, beside
// the same call made in the process: what the socket, the framing and the
// value conversions cost per call.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "bench/ratio_line.h"
#include "platform/com/com_object.h"
#include "platform/com/remote/testing/dispatch_stub.h"
#include "platform/com/remote/client.h"
#include "platform/com/remote/server.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"

namespace {

// The server's factory below ignores the class it is asked for, so this value only has to be a
// well-formed class id for Create to send.
constexpr GUID kClass = {0x6b1f0b01, 0x1c2d, 0x4e3f, {0x9a, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}};

// Answers its one argument.
class CEcho : public kelo::com::remote::testing::DispatchStub<> {
 public:
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT*) override {
    // VariantCopy clears the target before it copies the string, so the caller must hand in an
    // initialised result and afterwards free both the argument and the answer.
    return params->cArgs == 1 ? VariantCopy(result, &params->rgvarg[0]) : DISP_E_BADPARAMCOUNT;
  }
};

void BM_InvokeOverTheSocket(benchmark::State& state) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kelo_bench_remote_" + std::to_string(::getpid()));
  std::string path = (folder / "automation").string();
  // The returned pointer takes its own reference before the temporary from MakeComObject is let
  // go, so the object outlives the factory call.
  kelo::com::remote::RemoteServer server(path, ::getuid(), [](const GUID&) {
    return CComPtr<IDispatch>(MakeComObject<CEcho>().Get());
  });
  if (FAILED(server.Start())) {
    state.SkipWithError("no socket");
    return;
  }
  auto client = kelo::com::remote::RemoteClient::Connect(path);
  // A failed connection becomes an empty optional too, so the one check below covers both
  // failures.
  auto created = client ? client->Create(kClass) : std::nullopt;
  if (!created) {
    state.SkipWithError("no object");
    return;
  }
  // The same 16 characters as in the in-process benchmark, so the two timings carry equal
  // payloads.
  const kelo::com::remote::WireValue text{.type = VT_BSTR, .text = "0123456789abcdef"};
  for (auto _ : state) {
    auto reply = client->Invoke(created->handle, 1, DISPATCH_METHOD, {text});
    benchmark::DoNotOptimize(reply);
  }
  // The server stops first because its socket path lies inside the folder that is removed next.
  server.Stop();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_InvokeOverTheSocket);

void BM_InvokeInTheProcess(benchmark::State& state) {
  CComPtr<CEcho> echo = MakeComObject<CEcho>();
  for (auto _ : state) {
    VARIANT arg, result;
    VariantInit(&arg);
    VariantInit(&result);
    arg.vt = VT_BSTR;
    // The string is allocated, copied by the callee and freed twice within the timed loop, so the
    // in-process figure includes that memory work.
    arg.bstrVal = SysAllocString(u"0123456789abcdef");
    DISPPARAMS params{&arg, nullptr, 1, 0};
    echo->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    VariantClear(&arg);
    VariantClear(&result);
  }
}
BENCHMARK(BM_InvokeInTheProcess);

}  // namespace

KELO_BENCH_MAIN_WITHOUT_PEER(
    "no outside program; the call over the socket beside the same call in the process, both ours, wall clock "
    "and thread CPU per call")
