// A process that appends audit entries is killed at random moments, again
// and again: every entry whose Add returned is in the file afterwards, the
// file opens, and olefile reads it.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/protocol/com_engine_protocol.h"
#include "engines/protocol/protocol_texts.h"
#include "store/kelo_store_protocols.h"

using kelo::store::CKeloStoreProtocol;

using kelo::protocol::CComEngineProtocol;

namespace {

using kelo::corelib::CKeloStorage;

namespace fs = std::filesystem;

// The appending child, started on construction and killed at the latest on
// destruction; it reports each entry number on a pipe.
class AppendingChild {
 public:
  explicit AppendingChild(const std::string& file) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      ::close(fds[0]);
      ::close(fds[1]);
      ::execl(KELO_BIN_DIR "/audit_append_loop", "audit_append_loop", file.c_str(), nullptr);
      ::_exit(127);
    }
    ::close(fds[1]);
    fd_ = fds[0];
  }
  ~AppendingChild() {
    if (pid_ > 0) Kill();
    if (fd_ >= 0) ::close(fd_);
  }
  bool Started() const { return pid_ > 0 && fd_ >= 0; }

  // Waits up to timeout_ms for reports and takes what has arrived; false
  // once the child closed its end (it ended).
  bool Read(int timeout_ms, std::vector<std::int32_t>* numbers) {
    pollfd wait{fd_, POLLIN, 0};
    if (::poll(&wait, 1, timeout_ms) <= 0) return true;
    char buffer[256];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(n));
    while (pending_.size() >= sizeof(std::int32_t)) {
      std::int32_t number;
      std::memcpy(&number, pending_.data(), sizeof number);
      numbers->push_back(number);
      pending_.erase(0, sizeof number);
    }
    return true;
  }
  // Kills the child and answers whether the signal ended it (and not an
  // error of its own first).
  bool Kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    const bool waited = ::waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    return waited && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
  // Takes the reports written before the child died.
  void Drain(std::vector<std::int32_t>* numbers) {
    while (Read(10000, numbers)) {
    }
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string pending_;
};

class ScratchFolder {
 public:
  ScratchFolder() {
    char pattern[] = "/tmp/kelo_audit_kill_XXXXXX";
    if (::mkdtemp(pattern)) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string EntryName(std::int32_t number) {
  char name[32];
  std::snprintf(name, sizeof name, "Protocol%08X", static_cast<unsigned>(number));
  return name;
}

std::string RunCommand(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    *status = -1;
    return out;
  }
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  *status = ::pclose(pipe);
  return out;
}

TEST(AuditTrailKill, EveryEntryWhoseAddReturnedSurvivesAKill) {
  kelo::protocol::InstallProtocolStoreManager();
  ScratchFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string file = (folder.path() / "audit.vpl").string();
  std::mt19937 rng(20260105);
  std::vector<std::int32_t> confirmed;
  constexpr int kKills = 150;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    std::vector<std::int32_t> reported;
    {
      AppendingChild child(file);
      ASSERT_TRUE(child.Started());
      // The first reports, however slow the start is on a loaded machine;
      // then the kill falls somewhere in the Adds that follow.
      const std::size_t first = 1 + rng() % 3;
      while (reported.size() < first) ASSERT_TRUE(child.Read(30000, &reported)) << "the child ended by itself";
      ASSERT_TRUE(child.Read(static_cast<int>(rng() % 13), &reported));
      ASSERT_TRUE(child.Kill()) << "the child ended by itself";
      child.Drain(&reported);
    }
    ASSERT_FALSE(reported.empty());

    CComPtr<CComEngineProtocol> engine = MakeComObject<CComEngineProtocol>();
    ASSERT_EQ(engine->Open(CComVariant(file.c_str())), S_OK);
    ULONG count = 0;
    ASSERT_EQ(engine->GetEntryCount(&count), S_OK);
    EXPECT_GT(count, static_cast<ULONG>(reported.back()));
    for (std::int32_t number : reported) {
      CComPtr<IDispatch> entry;
      ASSERT_EQ(engine->GetEntry(static_cast<ULONG>(number), &entry), S_OK);
      ASSERT_TRUE(entry) << "entry " << number << " is missing";
      EXPECT_EQ(CKeloStoreProtocol{CKeloStorage(entry.Get())}.GetUser().str(), "u" + std::to_string(number));
    }
    confirmed.insert(confirmed.end(), reported.begin(), reported.end());
  }

  int status = 0;
  const std::string strict =
      RunCommand("/usr/bin/python3 " KELO_SOURCE_DIR "/platform/stg/tests/compound/olefile_dump.py '" + file + "' 2>&1",
          &status);
  ASSERT_EQ(status, 0) << strict;
  const std::string layout =
      RunCommand("/usr/bin/python3 " KELO_SOURCE_DIR "/engines/protocol/tests/olefile_layout.py '" + file + "' 2>&1",
          &status);
  ASSERT_EQ(status, 0) << layout;
  for (std::int32_t number : confirmed) {
    const std::string line = "property Protocols/" + EntryName(number) + " 8 u" + std::to_string(number) + "\n";
    EXPECT_NE(layout.find(line), std::string::npos) << line;
  }
}

}  // namespace
