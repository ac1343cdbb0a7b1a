#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "contracts/transport_interfaces.h"
#include "platform/com/com_object.h"
#include "corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/variant.h"
#include "transports/framework/cache.h"
#include "transports/framework/com_communication.h"
#include "transports/framework/trace_file.h"
#include "platform/sys/testing/wait_for.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class RecordingParser : public ComObject<IParser> {
 public:
  std::mutex lock;
  std::vector<std::string> calls;  // "tick" or the bytes
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT DescribeDevice(IDispatch*) override { return S_OK; }
  HRESULT WriteParserInfo(IDispatch*) override { return S_OK; }
  HRESULT PutData(VARIANT, VARIANT data, IUnknown*) override {
    std::string bytes;
    std::lock_guard<std::mutex> g(lock);
    calls.push_back(VariantToBytes(data, &bytes) ? bytes : "tick");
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
};

CComVariant Bytes(const std::string& s) {
  CComVariant v;
  CComSafeArrayExt::FromBytes(&v, s.data(), static_cast<ULONG>(s.size()));
  return v;
}

TEST(Cache, EntriesInOrderThenATickAndTicksWhileQuiet) {
  CComPtr<RecordingParser> parser = MakeComObject<RecordingParser>();
  CManagedObjectPtr<CCache> cache = MakeManaged<CCache>();
  cache->SetTickInterval(50);
  ICommunication* host = reinterpret_cast<ICommunication*>(parser.Get());  // only passed through
  CComVariant time;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(cache->Put(time, Bytes(std::to_string(i)), CCache::kData));
  // A request of one element is dropped; one of two reaches the parser.
  CComVariant shortRequest, request;
  CComVariantList one, two;
  one.Add(CComVariant(1));
  two.Add(CComVariant(1));
  two.Add(CComVariant());
  CComSafeArrayExt::FromVariantArray(one, &shortRequest);
  CComSafeArrayExt::FromVariantArray(two, &request);
  cache->Put(time, shortRequest, CCache::kRequest);
  cache->Put(time, request, CCache::kRequest);
  ASSERT_TRUE(cache->Attach(host, parser));
  ASSERT_TRUE(cache->Start());
  // The queue's entries, then a tick, then a tick every 50 ms while it is quiet.
  EXPECT_TRUE(kelo::sys::testing::WaitFor([&] {
    auto calls = parser->Calls();
    return std::count(calls.begin(), calls.end(), "tick") >= 3;
  }));
  cache->Stop();
  auto calls = parser->Calls();
  ASSERT_GE(calls.size(), 13u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(calls[i], std::to_string(i));
  EXPECT_EQ(calls[10], "request:1");
  EXPECT_EQ(calls[11], "tick");
  EXPECT_GE(std::count(calls.begin(), calls.end(), "tick"), 3);
}

TEST(Cache, QueueIsBounded) {
  CManagedObjectPtr<CCache> cache = MakeManaged<CCache>();
  std::string block(1 << 20, 'x');
  CComVariant data = Bytes(block), time;
  size_t accepted = 0;
  while (cache->Put(time, data, CCache::kData)) ++accepted;
  EXPECT_EQ(accepted, CCache::kMaxBytes / block.size());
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
