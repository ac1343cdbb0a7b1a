// Bytes per second from a serial line to the parser's buffer. A line in
// memory serves a generated printout to the serial transport, which reads
// it in pieces of up to 4096 bytes as it does from a port and hands them
// through its parser cache to a parser that counts what reaches its buffer;
// once in raw mode, once through the printer emulation protocol (which
// passes every byte on). Each read lands in the byte array the parser gets:
// in raw mode that is the bytes' only copy; through the protocol the read is
// the protocol's input as it lies and the protocol's own answer goes on to
// the parser, so the one further copy is the protocol's. Beside them: memcpy
// of the same bytes in the same pieces, the cost of a single copy. The CPU
// column of the transports is the whole process: every thread the bytes
// pass.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bench/paired_timing.h"
#include "platform/contracts/protocol_interfaces.h"
#include "platform/contracts/transport_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/state.h"
#include "parsers/framework/states.h"
#include "platform/com/com_object.h"
#include "platform/com/guid_text.h"
#include "platform/oleaut/variant.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "transports/framework/com_communication_object.h"
#include "transports/serial/com_communication_serial.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;

using kelo::serial::CComCommunicationSerial;
using kelo::serial::ICommunicationSerial;

using kelo::parsers::CComParser;
using kelo::parsers::CComParserObject;
using kelo::parsers::CParseData;
using kelo::parsers::CParseDataExt;
using kelo::parsers::CParserEvents;
using kelo::parsers::CState;
using kelo::parsers::CStatePtr;
using kelo::parsers::CStates;
using kelo::parsers::CStoreDevice;
using kelo::parsers::psiDisconnected;

namespace {

using kelo::serial::ISerialLine;
using kelo::serial::LineResult;
using kelo::serial::LineSettings;
using kelo::serial::ModemLine;
using kelo::parsers::IParser;
using kelo::protocols::CLSID_ComProtocolPrinter;
using kelo::corelib::CKeloStorage;

constexpr std::size_t kBytesPerRun = 8u << 20;

const std::string& Printout() {
  static const std::string text = [] {
    std::string out;
    out.reserve(kBytesPerRun);
    char line[96];
    for (unsigned n = 0; out.size() < kBytesPerRun; ++n) {
      std::snprintf(line, sizeof line, "%02u:%02u:%02u  %3u.%u C  %u.%03u bar  Stage %u\r\n", (n / 3600) % 24,
                    (n / 60) % 60, n % 60, 100 + n % 35, n % 10, 1 + n % 2, (n * 37) % 1000, n % 7);
      out += line;
    }
    out.resize(kBytesPerRun);
    return out;
  }();
  return text;
}

// What the line serves next: a window into the printout that the reads
// take from the front.
struct Feed {
  std::mutex lock;
  std::condition_variable changed;
  const char* next = nullptr;
  std::size_t left = 0;
  bool interrupted = false;

  void Offer(const std::string& bytes) {
    std::lock_guard<std::mutex> hold(lock);
    next = bytes.data();
    left = bytes.size();
    changed.notify_all();
  }
};

Feed& TheFeed() {
  static Feed feed;
  return feed;
}

// The serial line in memory: always there, every setting taken, reads
// served from the feed as a port's driver serves its input queue.
class BenchLine final : public ISerialLine {
 public:
  DWORD LastError() const override { return 0; }
  bool Open(const std::string&) override { return open_ = true; }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  bool SetQueueSizes(DWORD, DWORD) override { return true; }
  bool GetSettings(LineSettings* settings) override {
    *settings = settings_;
    return true;
  }
  bool SetSettings(const LineSettings& settings, LineSettings* applied) override {
    settings_ = settings;
    *applied = settings;
    return true;
  }
  bool SetModemLine(ModemLine, bool) override { return true; }
  bool GetModemStatus(DWORD* status) override {
    *status = 0;
    return true;
  }
  bool ClearErrors(DWORD* errors) override {
    *errors = 0;
    return true;
  }
  bool Purge() override { return true; }
  bool Read(void* buffer, DWORD length, DWORD* read) override {
    Feed& feed = TheFeed();
    std::lock_guard<std::mutex> hold(feed.lock);
    std::size_t n = std::min<std::size_t>(length, feed.left);
    std::memcpy(buffer, feed.next, n);
    feed.next += n;
    feed.left -= n;
    *read = static_cast<DWORD>(n);
    return true;
  }
  LineResult Write(const void*, DWORD length, DWORD* written, DWORD) override {
    *written = length;
    return LineResult::kDone;
  }
  LineResult WaitEvent(DWORD mask, DWORD timeout_ms, DWORD* events) override {
    Feed& feed = TheFeed();
    std::unique_lock<std::mutex> hold(feed.lock);
    *events = 0;
    bool woke = feed.changed.wait_for(hold, std::chrono::milliseconds(timeout_ms),
                                      [&] { return feed.interrupted || feed.left != 0; });
    if (!woke) return LineResult::kTimeout;
    if (feed.interrupted) return LineResult::kCancelled;
    *events = mask & kelo::serial::kLineRxChar;
    return LineResult::kDone;
  }
  void Interrupt() override {
    Feed& feed = TheFeed();
    std::lock_guard<std::mutex> hold(feed.lock);
    feed.interrupted = true;
    feed.changed.notify_all();
  }
  void ClearInterrupt() override {
    Feed& feed = TheFeed();
    std::lock_guard<std::mutex> hold(feed.lock);
    feed.interrupted = false;
  }

 private:
  bool open_ = false;
  LineSettings settings_;
};

class BenchSerial : public kelo::serial::CComCommunicationSerial {
 public:
  explicit BenchSerial(kelo::transports::CCommunicationEvents* events)
      : CComCommunicationSerial(events, std::make_unique<BenchLine>()) {}
};

class BenchTransport final : public kelo::transports::CComCommunicationObject<BenchSerial, ICommunicationSerial> {};

// Bytes that reached the parser's buffer, and the count a run waits for:
// the parser's thread wakes the waiting one only when it is reached.
struct Arrivals {
  std::atomic<std::uint64_t> received{0};
  std::atomic<std::uint64_t> target{0};
  std::mutex lock;
  std::condition_variable reached;

  void Add(std::uint64_t count) {
    std::uint64_t now = received.fetch_add(count) + count;
    if (now < target.load()) return;
    std::lock_guard<std::mutex> hold(lock);
    reached.notify_all();
  }
  void WaitFor(std::uint64_t count) {
    std::unique_lock<std::mutex> hold(lock);
    target.store(count);
    reached.wait(hold, [&] { return received.load() >= count; });
  }
};

Arrivals& TheArrivals() {
  static Arrivals arrivals;
  return arrivals;
}

// The parser's only state: it counts what the intake buffered and lets it go.
class CCountingState : public CState {
 public:
  int GetStateId() const override { return psiDisconnected; }
  CStatePtr OnData(CComParser* parser, IUnknown*) override {
    CParseData* data = parser->GetParseData();
    unsigned length = data->GetLength();
    data->Consume(length);
    TheArrivals().Add(length);
    return {};
  }
};

class CCountingStates : public CStates {
 public:
  CStatePtr CreateInitialState() override { return CStatePtr(new CCountingState); }
};

class CBenchParser : public CComParser {
 public:
  explicit CBenchParser(CParserEvents* events) : CComParser(events) {
    SetStates(new CCountingStates);
    SetParseData(new CParseDataExt(nullptr, nullptr));
  }
  void GetClsidString(CString& out) const override { out = "{6A0D3F52-1C7B-4E29-9D84-3B5F0E7A2C61}"; }
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>&) override { return false; }
};

class BenchParser final : public CComParserObject<CBenchParser, IParser> {};

CKeloStorage MakeDevice(const std::string& protocol_class) {
  CKeloStorage device = CKeloStorage::CreateTemporary(1);
  device.SetClass(CKeloStoreDevice::GetClassId());
  CKeloStorage information = device.GetOrCreateStorage("0000.Information", "0000.Information");
  information.SetClass(CKeloStoreDeviceInformation::GetClassId());
  information.CreateProperty(8).SetValueULong(1, false, true);
  CKeloStorage connection = device.GetOrCreateStorage("0200.Connection", "0200.Connection");
  connection.SetClass("{30AD2539-6998-4344-A544-3F5748E35875}");
  connection.CreateProperty(6).SetValueString(protocol_class.c_str(), false, true);
  CKeloStorage serial = connection.GetOrCreateStorage("Connection-Parameter", "Connection-Parameter");
  serial.SetClass("{C53DAAF7-ED20-4995-9A7F-C033E733D387}");
  serial.CreateProperty(4).SetValueString("ttyBench0", false, true);
  serial.CreateProperty(5).SetValueULong(115200, false, true);
  return device;
}

void Must(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "bench_byte_path: %s\n", what);
  std::abort();
}

// A started transport over the line in memory with the counting parser.
class Link {
 public:
  explicit Link(const std::string& protocol_class) : device_(MakeDevice(protocol_class)) {
    transport_ = MakeComObject<BenchTransport>();
    parser_ = MakeComObject<BenchParser>();
    Must(transport_ && parser_, "objects");
    Must(transport_->SetParser(static_cast<IParser*>(parser_.Get())) == S_OK, "SetParser");
    Must(transport_->Configure(device_.GetDispatch()) == S_OK, "Configure");
    Must(transport_->Start() == S_OK, "Start");
    // The port opens on the transport's worker: a first block shows it read.
    Pass(std::string(4096, 'x'));
  }
  ~Link() { transport_->Stop(); }

  void Pass(const std::string& bytes) {
    Arrivals& arrivals = TheArrivals();
    std::uint64_t target = arrivals.received.load() + bytes.size();
    TheFeed().Offer(bytes);
    arrivals.WaitFor(target);
  }

 private:
  CKeloStorage device_;
  CComPtr<BenchTransport> transport_;
  CComPtr<BenchParser> parser_;
};

void RunLink(benchmark::State& state, const std::string& protocol_class) {
  const std::string& text = Printout();
  Link link(protocol_class);
  for (auto _ : state) link.Pass(text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_SerialRawToParserBuffer(benchmark::State& state) { RunLink(state, ""); }
BENCHMARK(BM_SerialRawToParserBuffer)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_SerialPrinterProtocolToParserBuffer(benchmark::State& state) {
  RunLink(state, kelo::com::GuidToString(CLSID_ComProtocolPrinter));
}
BENCHMARK(BM_SerialPrinterProtocolToParserBuffer)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void CopyInLinePieces(const std::string& text, std::vector<char>& target) {
  for (std::size_t done = 0; done < text.size(); done += 4096) {
    std::memcpy(target.data() + done, text.data() + done, std::min<std::size_t>(4096, text.size() - done));
  }
  benchmark::DoNotOptimize(target.data());
  benchmark::ClobberMemory();
}

void BM_MemcpyInLinePieces(benchmark::State& state) {
  const std::string& text = Printout();
  std::vector<char> target(text.size());
  for (auto _ : state) CopyInLinePieces(text, target);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_MemcpyInLinePieces)->Unit(benchmark::kMillisecond);

// The link and the single copy in turn in each iteration, so that both see
// the same load: the ratio is the share of the link's cost that one copy
// of the bytes would be.
void RunLinkBesideMemcpy(benchmark::State& state, const std::string& protocol_class) {
  const std::string& text = Printout();
  std::vector<char> target(text.size());
  Link link(protocol_class);
  kelo::bench::LabelPair(state, "memcpy in the same pieces",
                         "process CPU, every thread the bytes pass; the copy on this thread");
  kelo::bench::RunPairedOn(
      state, kelo::bench::ProcessCpuSeconds,
      [&] {
        link.Pass(text);
        return true;
      },
      [&] {
        CopyInLinePieces(text, target);
        return true;
      });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_SerialRawBesideMemcpy(benchmark::State& state) { RunLinkBesideMemcpy(state, ""); }
BENCHMARK(BM_SerialRawBesideMemcpy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SerialPrinterProtocolBesideMemcpy(benchmark::State& state) {
  RunLinkBesideMemcpy(state, kelo::com::GuidToString(CLSID_ComProtocolPrinter));
}
BENCHMARK(BM_SerialPrinterProtocolBesideMemcpy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  ::setenv("KELO_REGISTRY_DIR", KELO_BUILD_REGISTRY_DIR, 0);
  return kelo::bench::RunBenchmarksWithRatioLines(argc, argv);
}
