#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/contracts/transport_interfaces.h"
#include "platform/com/com_object.h"
#include "platform/corelib/variants/byte_chunk.h"
#include "platform/oleaut/variant.h"
#include "transports/framework/cache.h"
#include "transports/framework/com_communication.h"
#include "transports/framework/trace_file.h"
#include "platform/sys/events.h"
#include "platform/sys/waiting.h"
#include "platform/sys/testing/wait_for.h"

namespace kelo::transports {

using kelo::parsers::IParser;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

using kelo::corelib::ByteChunk;

class RecordingParser : public ComObject<IParser> {
 public:
  std::mutex lock;
  std::vector<std::string> calls;  // "tick" or the bytes
  std::vector<std::string> stamps;  // of the byte calls: the count, or "none"
  std::vector<SAFEARRAY*> arrays;   // of the byte calls
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT DescribeDevice(IDispatch*) override { return S_OK; }
  HRESULT WriteParserInfo(IDispatch*) override { return S_OK; }
  HRESULT PutData(VARIANT time, VARIANT data, IUnknown*) override {
    std::string bytes;
    std::lock_guard<std::mutex> g(lock);
    if (!VariantToBytes(data, &bytes)) {
      calls.push_back("tick");
      return S_OK;
    }
    calls.push_back(bytes);
    arrays.push_back(data.parray);
    stamps.push_back(time.vt == VT_DECIMAL ? std::to_string(time.decVal.Lo64) : time.vt == VT_EMPTY ? "none" : "?");
    return S_OK;
  }
  HRESULT Reset() override { return S_OK; }
  HRESULT put_Options(LONG) override { return S_OK; }
  HRESULT get_Options(LONG*) override { return S_OK; }
  HRESULT Request(IUnknown*, VARIANT hint, VARIANT, VARIANT*) override {
    std::lock_guard<std::mutex> g(lock);
    calls.push_back("request:" + std::to_string(hint.lVal));
    return S_OK;
  }
  std::vector<std::string> Calls() {
    std::lock_guard<std::mutex> g(lock);
    return calls;
  }
  std::vector<std::string> Stamps() {
    std::lock_guard<std::mutex> g(lock);
    return stamps;
  }
};

ByteChunk Chunk(const std::string& s) {
  return ByteChunk::CopyOf({reinterpret_cast<const BYTE*>(s.data()), s.size()});
}

TEST(Cache, EntriesInOrderThenATickAndTicksWhileQuiet) {
  CComPtr<RecordingParser> parser = MakeComObject<RecordingParser>();
  CManagedObjectPtr<CCache> cache = MakeManaged<CCache>();
  cache->SetTickInterval(50);
  ICommunication* host = reinterpret_cast<ICommunication*>(parser.Get());  // only passed through
  for (int i = 0; i < 10; ++i) {
    ByteChunk chunk = Chunk(std::to_string(i));
    if (i % 2 == 0) chunk.SetStamp(1000 + i);
    ASSERT_TRUE(cache->Put(std::move(chunk)));
  }
  ASSERT_TRUE(cache->Put(ParserRequest{CComVariant(1), CComVariant()}));
  ASSERT_TRUE(cache->Attach(host, parser));
  ASSERT_TRUE(cache->Start());
  // The queue's entries, then a tick, then a tick every 50 ms while it is quiet.
  EXPECT_TRUE(kelo::sys::testing::WaitFor([&] {
    auto calls = parser->Calls();
    return std::count(calls.begin(), calls.end(), "tick") >= 3;
  }));
  cache->Stop();
  auto calls = parser->Calls();
  ASSERT_GE(calls.size(), 14u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(calls[i], std::to_string(i));
  EXPECT_EQ(calls[10], "request:1");
  EXPECT_EQ(calls[11], "tick");
  EXPECT_EQ(parser->Stamps(),
            (std::vector<std::string>{"1000", "none", "1002", "none", "1004", "none", "1006", "none", "1008", "none"}));
  EXPECT_EQ(cache->GetCount(), 0u);
}

TEST(Cache, AnArrayChunkReachesTheParserInItsOwnArray) {
  CComPtr<RecordingParser> parser = MakeComObject<RecordingParser>();
  CManagedObjectPtr<CCache> cache = MakeManaged<CCache>();
  ICommunication* host = reinterpret_cast<ICommunication*>(parser.Get());  // only passed through
  ArrayChunk first(16);
  std::memcpy(first.Data(), "read", 4);
  first.Resize(4);
  first.SetStamp(7);
  SAFEARRAY* array = first.AsArgument().parray;
  ASSERT_TRUE(cache->Put(std::move(first)));
  ASSERT_TRUE(cache->Put(Chunk("then")));
  ASSERT_TRUE(cache->Put(ArrayChunk()));  // nothing to queue
  ASSERT_TRUE(cache->Attach(host, parser));
  ASSERT_TRUE(cache->Start());
  EXPECT_TRUE(kelo::sys::testing::WaitFor([&] { return parser->Calls().size() >= 2; }));
  cache->Stop();
  EXPECT_EQ(parser->Calls()[0], "read");
  EXPECT_EQ(parser->Calls()[1], "then");
  EXPECT_EQ(parser->Stamps()[0], "7");
  std::lock_guard<std::mutex> g(parser->lock);
  EXPECT_EQ(parser->arrays[0], array);
}

// A parser whose first call waits until the test lets it go.
class HeldParser : public RecordingParser {
 public:
  HRESULT PutData(VARIANT time, VARIANT data, IUnknown* host) override {
    if (data.vt != VT_EMPTY && !entered_) {
      entered_ = true;
      SetEvent(entered);
      WaitForSingleObject(release, INFINITE);
    }
    return RecordingParser::PutData(time, data, host);
  }
  HANDLE entered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ~HeldParser() override {
    CloseHandle(entered);
    CloseHandle(release);
  }

 private:
  bool entered_ = false;
};

// What is queued when the transport stops is still the device's data: it
// reaches the parser before the thread ends, requests included.
TEST(Cache, AStopHandsOnWhatIsQueuedFirst) {
  CComPtr<HeldParser> parser = MakeComObject<HeldParser>();
  CManagedObjectPtr<CCache> cache = MakeManaged<CCache>();
  ICommunication* host = reinterpret_cast<ICommunication*>(parser.Get());  // only passed through
  ASSERT_TRUE(cache->Put(Chunk("first")));
  ASSERT_TRUE(cache->Attach(host, parser));
  ASSERT_TRUE(cache->Start());
  ASSERT_EQ(WaitForSingleObject(parser->entered, 60000), WAIT_OBJECT_0);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(cache->Put(Chunk(std::to_string(i))));
  ASSERT_TRUE(cache->Put(ParserRequest{CComVariant(7), CComVariant()}));
  // The stop is signalled while the parser is busy with the first chunk.
  SetEvent(cache->GetEvent(0));
  SetEvent(parser->release);
  cache->Stop();
  EXPECT_EQ(parser->Calls(), (std::vector<std::string>{"first", "0", "1", "2", "3", "4", "request:7"}));
  EXPECT_EQ(cache->GetCount(), 0u);
}

TEST(Cache, QueueIsBoundedAndARefusedChunkStaysWithItsOwner) {
  CManagedObjectPtr<CCache> cache = MakeManaged<CCache>();
  std::string block(1 << 20, 'x');
  size_t accepted = 0;
  ByteChunk chunk = Chunk(block);
  while (cache->Put(std::move(chunk))) {
    ++accepted;
    chunk = Chunk(block);
  }
  EXPECT_EQ(accepted, CCache::kMaxBytes / block.size());
  EXPECT_EQ(chunk.Size(), block.size());  // not taken: the caller may try again

  CManagedObjectPtr<CCache> small = MakeManaged<CCache>();
  for (size_t i = 0; i < CCache::kMaxEntries; ++i) ASSERT_TRUE(small->Put(Chunk("b")));
  EXPECT_FALSE(small->Put(Chunk("b")));
  EXPECT_FALSE(small->Put(ParserRequest{CComVariant(1), CComVariant()}));
  EXPECT_TRUE(small->Put(ByteChunk()));  // nothing to queue
  EXPECT_EQ(small->GetCount(), CCache::kMaxEntries);
}

TEST(TraceFile, RecordsRotateAtTheMaximum) {
  fs::path folder = fs::temp_directory_path() / ("kelo_trace_" + std::to_string(getpid()));
  fs::remove_all(folder);
  CTraceFile trace;
  trace.Write(0, "x", 1);  // no folder: nothing
  trace.SetFolder((folder / "sub").c_str());
  trace.SetName("TraceSer.bin");
  trace.Write(0, "", 0);
  EXPECT_FALSE(fs::exists(folder));
  trace.SetMaxSize(21 + 21 + 8 - 5 + 10);
  trace.Write(0, "0123456789", 10);
  trace.Write(0, "0123456789", 10);
  EXPECT_EQ(fs::file_size(folder / "sub" / "TraceSer.bin"), 42u);
  trace.Write(0, "abcdefghij", 10);
  EXPECT_EQ(fs::file_size(folder / "sub" / "TraceSer.sav"), 42u);
  std::ifstream in(folder / "sub" / "TraceSer.bin", std::ios::binary);
  std::string record((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(record.size(), 21u);
  EXPECT_EQ(record.substr(0, 3), std::string("\xFA\xDE\x02"));
  EXPECT_EQ(record.substr(7, 4), std::string("\x0A\x00\x00\x00", 4));
  EXPECT_EQ(record.substr(11), "abcdefghij");
  fs::remove_all(folder);
}

TEST(SendBytes, TypesThatCanBeSent) {
  std::string bytes;
  EXPECT_TRUE(VariantToBytes(CComVariant("ab"), &bytes));
  EXPECT_EQ(bytes, "ab");
  EXPECT_TRUE(VariantToBytes(CComVariant(""), &bytes));
  EXPECT_EQ(bytes, "");
  EXPECT_TRUE(VariantToBytes(CComVariant(static_cast<BYTE>(7)), &bytes));
  EXPECT_EQ(bytes, "\x07");
  EXPECT_FALSE(VariantToBytes(CComVariant(3), &bytes));
  EXPECT_FALSE(VariantToBytes(CComVariant(2.5), &bytes));
}

}  // namespace
}  // namespace kelo::transports
