// The message writer without a screen: the toolkit's base runs the posted
// deliveries when the test dispatches them.
#include "kits/dialog_kit/message_writer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/stg/memory_stream.h"

namespace kelo::dialogs {
namespace {

class ToolkitBase : public ::testing::Environment {
 public:
  void SetUp() override { initializer_ = std::make_unique<wxInitializer>(); }
  void TearDown() override { initializer_.reset(); }

 private:
  std::unique_ptr<wxInitializer> initializer_;
};
const auto* const toolkit = ::testing::AddGlobalTestEnvironment(new ToolkitBase);

// The texts written into a stream so far, each ended by its zero; a last
// text without one comes back as "<unterminated>".
std::vector<std::string> TextsOf(IStream* stream) {
  STATSTG stat{};
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME))) return {};
  std::string bytes(static_cast<size_t>(stat.cbSize.QuadPart), '\0');
  LARGE_INTEGER start{};
  ULONG read = 0;
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  std::vector<std::string> texts;
  size_t begin = 0;
  for (size_t end = bytes.find('\0'); end != std::string::npos; end = bytes.find('\0', begin)) {
    texts.push_back(bytes.substr(begin, end - begin));
    begin = end + 1;
  }
  if (begin < bytes.size()) texts.push_back("<unterminated>");
  return texts;
}

CComPtr<IStream> NewStream() {
  CComPtr<IStream> stream;
  CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  return stream;
}

class MessageWriterTest : public ::testing::Test {
 protected:
  // The writer is the process's: whatever an earlier case left queued is
  // delivered into a stream of its own first.
  void SetUp() override {
    auto* writer = CMessageWriter::GetInstance();
    CComPtr<IStream> drain = NewStream();
    writer->SetTarget(drain);
    writer->WriteMessage("");
    Dispatch();
    writer->SetTarget(nullptr);
    writer->SetBranding(nullptr);
  }
  void TearDown() override { CMessageWriter::GetInstance()->SetTarget(nullptr); }

  static void Dispatch() { wxTheApp->ProcessPendingEvents(); }

  // Dispatches until the stream holds `count` texts, for at most 30 s.
  bool DispatchUntil(IStream* stream, size_t count) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (TextsOf(stream).size() < count && std::chrono::steady_clock::now() < end) {
      Dispatch();
      std::this_thread::yield();
    }
    return TextsOf(stream).size() == count;
  }

  CComPtr<IStream> stream_ = NewStream();
};

TEST_F(MessageWriterTest, WritesBeforeTheTargetReachItWithTheNextWriteLatestFirst) {
  auto* writer = CMessageWriter::GetInstance();
  writer->WriteMessage("one");
  writer->WriteMessage("two");
  writer->WriteMessage("three");
  Dispatch();
  writer->SetTarget(stream_);
  EXPECT_TRUE(TextsOf(stream_).empty()) << "setting the target delivers nothing by itself";
  writer->WriteMessage("four");
  Dispatch();
  EXPECT_EQ(TextsOf(stream_), (std::vector<std::string>{"four", "three", "two", "one"}));
}

TEST_F(MessageWriterTest, EightThreadsOneDeliveryEachThreadsTextsLatestFirst) {
  constexpr int kThreads = 8;
  constexpr int kTexts = 200;
  auto* writer = CMessageWriter::GetInstance();
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([writer, t] {
      for (int i = 0; i < kTexts; ++i) writer->WriteMessage(CString((std::to_string(t) + ":" + std::to_string(i)).c_str()));
    });
  }
  for (std::thread& thread : threads) thread.join();
  writer->SetTarget(stream_);
  writer->WriteMessage("last");
  ASSERT_TRUE(DispatchUntil(stream_, kThreads * kTexts + 1));

  const std::vector<std::string> texts = TextsOf(stream_);
  EXPECT_EQ(texts.front(), "last");
  std::vector<int> next(kThreads, kTexts - 1);
  for (size_t i = 1; i < texts.size(); ++i) {
    const int thread = std::stoi(texts[i].substr(0, texts[i].find(':')));
    const int number = std::stoi(texts[i].substr(texts[i].find(':') + 1));
    ASSERT_EQ(number, next[thread]) << "thread " << thread << " out of order at " << i;
    --next[thread];
  }
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], -1) << "thread " << t << " lost texts";
}

TEST_F(MessageWriterTest, EightThreadsWhileDeliveringLoseNothingAndDuplicateNothing) {
  constexpr int kThreads = 8;
  constexpr int kTexts = 300;
  auto* writer = CMessageWriter::GetInstance();
  writer->SetTarget(stream_);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([writer, t] {
      for (int i = 0; i < kTexts; ++i) writer->WriteMessage(CString((std::to_string(t) + ":" + std::to_string(i)).c_str()));
    });
  }
  // Deliveries run while the threads write.
  ASSERT_TRUE(DispatchUntil(stream_, kThreads * kTexts));
  for (std::thread& thread : threads) thread.join();
  Dispatch();
  std::vector<std::string> texts = TextsOf(stream_);
  ASSERT_EQ(texts.size(), static_cast<size_t>(kThreads * kTexts));
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(std::adjacent_find(texts.begin(), texts.end()), texts.end());
}

TEST_F(MessageWriterTest, ExceptionsAreCutAndBrandingApplies) {
  auto* writer = CMessageWriter::GetInstance();
  writer->SetTarget(stream_);
  const std::runtime_error long_error(std::string(1500, 'x'));
  writer->WriteException(&long_error);
  writer->WriteException(nullptr);
  Dispatch();
  ASSERT_EQ(TextsOf(stream_).size(), 1u);
  EXPECT_EQ(TextsOf(stream_)[0].size(), static_cast<size_t>(CMessageWriter::kMaxExceptionText));

  writer->SetBranding([](const CString& text) {
    CString branded = text;
    branded.Replace("Kelo", "Steri");
    return branded;
  });
  writer->WriteMessage("Kelo started");
  Dispatch();
  EXPECT_EQ(TextsOf(stream_).back(), "Steri started");
}

TEST_F(MessageWriterTest, AfterShutdownTextsAreQueuedButNeverDelivered) {
  auto* writer = CMessageWriter::GetInstance();
  writer->SetTarget(stream_);
  writer->Shutdown();
  writer->WriteMessage("after");
  Dispatch();
  EXPECT_TRUE(TextsOf(stream_).empty());
}

}  // namespace
}  // namespace kelo::dialogs
