// How texts become lines, the queue that eight writer threads fill at once
// while the window's thread empties it, and the log file.
#include "views/message/message_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/oleaut/locale.h"
#include "platform/sys/clock.h"
#include "views/message/message_log.h"

namespace kelo::views::message {
namespace {

// Each case pins one splitting rule: a line feed ends a line, a carriage return vanishes even in
// mid-line, and an empty text gives one line without the prefix. A trailing line feed opens one
// more line, so "done\n" gives "P:done" and a bare "P:".
TEST(MessageLines, TextsSplitAtLineFeedsUnderOneTimeStamp) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a\r\nb", {"P:a", "P:b"}},   {"", {""}},         {"done\n", {"P:done", "P:"}}, {"one", {"P:one"}},
      {"\n\n", {"P:", "P:", "P:"}}, {"x\ry", {"P:xy"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitMessage(c.text, "P:"), c.lines) << c.text;
  const std::string prefix = TimeStampPrefix();
  // Fatal on failure, since the substr two lines below would throw on a prefix shorter than two
  // characters.
  ASSERT_GE(prefix.size(), 4u);
  EXPECT_EQ(prefix.front(), '[');
  EXPECT_EQ(prefix.substr(prefix.size() - 2), "]\t");
}

// The time stamp takes the forms of the language the user reads, whatever
// the conversions' locale is.
TEST(MessageLines, TheTimeStampIsInTheDisplayLocalesForms) {
  // At noon UTC the local date is the same in nearly every time zone, and day 28 cannot be
  // mistaken for a month.
  kelo::sys::ManualClock clock(1000, 134429328000000000ull);  // 28 December 2026, noon UTC
  kelo::sys::ScopedClockOverride use_clock(clock);
  struct Case {
    LCID locale;
    const char* date;
  };
  for (const Case& c : {Case{1031, "[28.12.2026 "}, Case{2057, "[28/12/2026 "}, Case{0, "[12/28/2026 "}}) {
    kelo::oleaut::SetDisplayLocale(c.locale);
    const std::string prefix = TimeStampPrefix();
    EXPECT_EQ(prefix.substr(0, std::string(c.date).size()), c.date) << prefix;
    EXPECT_EQ(GetUserDefaultLCID(), 0x409u) << "conversions keep their locale";
  }
}

TEST(MessageQueue, EightWritersAtOnceLoseNothingAndKeepTheirOrder) {
  constexpr int kWriters = 8;
  constexpr int kTexts = 2000;
  CMessageQueue queue;
  std::atomic<int> wakeups{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int n = 0; n < kTexts; ++n) {
        // Push answers whether the window's thread needs waking; the queue is emptied meanwhile,
        // so how often that happens varies from run to run.
        if (queue.Push(std::to_string(w) + ":" + std::to_string(n))) ++wakeups;
        // Each writer asks for one clear halfway, at n = 1000. A clear is an entry of its own and
        // drops no waiting text, so all 16000 texts are still expected below.
        if (n == kTexts / 2 && queue.PushClear()) ++wakeups;
      }
    });
  }
  std::vector<int> next(kWriters, 0);
  int texts = 0;
  int clears = 0;
  std::atomic<bool> done{false};
  std::thread joiner([&] {
    for (std::thread& writer : writers) writer.join();
    done = true;
  });
  for (bool last = false; !last;) {
    // The flag is read before the queue is emptied. Once it is true every writer has finished, so
    // this last TakeAll gets whatever is left; read afterwards, it could miss texts pushed in
    // between.
    last = done;
    for (const MessageEntry& entry : queue.TakeAll()) {
      if (entry.clear) {
        ++clears;
        continue;
      }
      const std::size_t colon = entry.text.find(':');
      const int writer = std::stoi(entry.text.substr(0, colon));
      // Only the order within one writer is fixed: "3:17" must follow "3:16", with entries of
      // other writers between them at will.
      EXPECT_EQ(std::stoi(entry.text.substr(colon + 1)), next[writer]) << entry.text;
      // Set from the number received, not counted up, so one lost text is reported once and not
      // again for each text after it.
      next[writer] = std::stoi(entry.text.substr(colon + 1)) + 1;
      ++texts;
    }
  }
  joiner.join();
  EXPECT_EQ(texts, kWriters * kTexts);
  EXPECT_EQ(clears, kWriters);
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_GE(wakeups.load(), 1);
}

// Only names a folder and does not create it, which leaves that to the log under test. Process id
// and object address keep folders that exist at the same time apart.
class TempFolder {
 public:
  TempFolder()
      : path_(std::filesystem::temp_directory_path() / ("kelo-message-log-" + std::to_string(::getpid()) + "-" +
                                                        std::to_string(reinterpret_cast<std::uintptr_t>(this)))) {}
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Binary mode keeps the CR LF pairs visible to the comparisons; a file that cannot be opened reads
// as empty.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(MessageLog, FoldersAreMadeAndLinesAppendedNeverTruncated) {
  TempFolder folder;
  const std::filesystem::path file = folder.Path() / "logs" / "today" / "messages.log";
  {
    // The scope ends this log before another object takes the same path, so the second one has to
    // append to an existing file.
    CMessageLog log;
    log.SetPath(file.string());
    ASSERT_TRUE(log.Append({"[t]\tfirst", "[t]\tsecond"}));
    // Read while the log object still lives: lines must have reached the file when Append returns.
    EXPECT_EQ(Contents(file), "[t]\tfirst\r\n[t]\tsecond\r\n");
    ASSERT_TRUE(log.Append({"third"}));
  }
  CMessageLog again;
  again.SetPath(file.string());
  ASSERT_TRUE(again.Append({"fourth"}));
  EXPECT_EQ(Contents(file), "[t]\tfirst\r\n[t]\tsecond\r\nthird\r\nfourth\r\n");
  // An empty path turns logging off, and Append then counts as a success.
  again.SetPath("");
  EXPECT_TRUE(again.Append({"nowhere"}));
  EXPECT_EQ(Contents(file), "[t]\tfirst\r\n[t]\tsecond\r\nthird\r\nfourth\r\n");

  // The view's lines are texts of the ANSI code page; the file is UTF-8.
  const std::filesystem::path umlauts = folder.Path() / "umlauts.log";
  CMessageLog log;
  log.SetPath(umlauts.string());
  // The literals are split because a hex escape takes in every hex digit that follows: the f of
  // "ffnet" and the C after the degree sign would become part of it.
  ASSERT_TRUE(log.Append({"[t]\tGer\xE4tedatenbank ge\xF6" "ffnet", "\xB0" "C"}));
  EXPECT_EQ(Contents(umlauts), "[t]\tGer\xC3\xA4tedatenbank ge\xC3\xB6" "ffnet\r\n\xC2\xB0" "C\r\n");

  // A log that cannot be opened is skipped.
  CMessageLog blocked;
  // The parent of this path is a regular file, so no folder can be made there.
  blocked.SetPath((file / "below-a-file.log").string());
  EXPECT_FALSE(blocked.Append({"lost"}));
}

}  // namespace
}  // namespace kelo::views::message
