#include "programs/keloassign/core/client_settings.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "programs/keloassign/core/client_log.h"

namespace kelo::assign {
namespace {

class ClientSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("keloassign_ini_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    path_ = folder_ / kClientIniName;
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
  }
  std::string FileBytes() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteBytes(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }

  std::filesystem::path folder_;
  std::filesystem::path path_;
};

TEST_F(ClientSettingsTest, WritesOnlyTheLinesOfSetValues) {
  const struct {
    ConnectionValues values;
    std::string bytes;
  } cases[] = {
      {{"10.0.0.9", "10.0.0.2", 3000, 7777},
       "[KVDDS_HOST]\r\nKVDDS_REMOTE=10.0.0.9\r\nKVDDS_LOCAL=10.0.0.2\r\n[KVDDS_SERVICE]\r\nTCP=3000\r\nUDP=7777\r\n"},
      {{"10.0.0.9", "", 0, 7777}, "[KVDDS_HOST]\r\nKVDDS_REMOTE=10.0.0.9\r\n[KVDDS_SERVICE]\r\nUDP=7777\r\n"},
  };
  for (const auto& c : cases) {
    WriteBytes("[OTHER]\r\nX=1\r\n[KVDDS_HOST]\r\nKVDDS_LOCAL=old\r\n");
    const IniWriteResult written = WriteClientIni(path_, c.values);
    EXPECT_TRUE(written.written) << written.message;
    EXPECT_EQ(FileBytes(), c.bytes);
  }
}

// What happens to the file's name during one rewrite, as the folder's
// watcher sees it: one rename onto it and nothing else, so that no reader
// sees the new address with the old ports; nothing else stays behind.
TEST_F(ClientSettingsTest, ARewriteReplacesTheFileOnce) {
  WriteBytes("[OTHER]\r\nX=1\r\n[KVDDS_HOST]\r\nKVDDS_REMOTE=old\r\n[KVDDS_SERVICE]\r\nTCP=1\r\n[MYKELO]\r\nHOST=h\r\n");
  ::chmod(path_.c_str(), 0640);
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, folder_.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE),
            0);
  ASSERT_TRUE(WriteClientIni(path_, {"10.0.0.9", "", 3100, 7800}).written);
  std::vector<std::string> events;
  alignas(inotify_event) char buffer[16384];
  for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* at = buffer; at < buffer + got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      if (event->len > 0 && std::string(event->name) == kClientIniName)
        events.push_back(event->mask & IN_MOVED_TO ? "replaced" : "touched " + std::to_string(event->mask));
      at += sizeof(inotify_event) + event->len;
    }
  }
  ::close(watch);
  EXPECT_EQ(events, std::vector<std::string>{"replaced"});
  EXPECT_EQ(FileBytes(),
            "[KVDDS_HOST]\r\nKVDDS_REMOTE=10.0.0.9\r\n[KVDDS_SERVICE]\r\nTCP=3100\r\nUDP=7800\r\n[MYKELO]\r\nHOST=h\r\n");
  EXPECT_EQ(std::filesystem::status(path_).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
}

TEST_F(ClientSettingsTest, WhatIsWrittenReadsBack) {
  const ConnectionValues written{"10.0.0.9", "10.0.0.2", 3100, 7800};
  ASSERT_TRUE(WriteClientIni(path_, written).written);
  ConnectionValues read;
  const IniReadResult result = ReadClientIni(path_, read);
  EXPECT_EQ(result.result, 0);
  EXPECT_TRUE(result.messages.empty());
  EXPECT_EQ(read.controller_address, "10.0.0.9");
  EXPECT_EQ(read.local_address, "10.0.0.2");
  EXPECT_EQ(read.tcp_port, 3100);
  EXPECT_EQ(read.udp_port, 7800);
}

// The web service's place is read from the controller's "server.ini" in
// the data folder, with its defaults; the section that installers of
// earlier versions wrote into the client's file is kept by a rewrite.
TEST_F(ClientSettingsTest, TheWebServiceIsReadFromTheServerIniAndTheOldSectionSurvivesARewrite) {
  EXPECT_EQ(ReadWebServiceValues(folder_.string()).port, 443);
  EXPECT_EQ(ReadWebServiceValues("").host, "");
  std::filesystem::create_directories(folder_ / "conf");
  const struct {
    const char* port;
    int read;
  } ports[] = {{"8443", 8443}, {"0", 443}, {"70000", 443}, {"12x", 443}};
  for (const auto& c : ports) {
    std::ofstream(folder_ / "conf" / "server.ini", std::ios::binary)
        << "[SRV_ADDR]\r\nHOST=10.0.0.9\r\n[WS_INFO]\r\nWS_SYS_USER=svc\r\nWS_HOST=service.example\r\nWS_PORT="
        << c.port << "\r\nWS_CA_FILE=/etc/kelo/ca.pem\r\n";
    const WebServiceValues values = ReadWebServiceValues(folder_.string());
    EXPECT_EQ(values.host, "service.example") << c.port;
    EXPECT_EQ(values.port, c.read) << c.port;
    EXPECT_EQ(values.certificate_authority, "/etc/kelo/ca.pem") << c.port;
  }
  WriteBytes("[OTHER]\r\nX=1\r\n[MYKELO]\r\nHOST=service.example\r\n");
  ASSERT_TRUE(WriteClientIni(path_, {"10.0.0.9", "", 3000, 7777}).written);
  EXPECT_EQ(FileBytes().find("[OTHER]"), std::string::npos);
  EXPECT_NE(FileBytes().find("[MYKELO]"), std::string::npos);
}

TEST_F(ClientSettingsTest, ReadsTheFileCases) {
  const struct {
    const char* what;
    std::string bytes;
    int result;
    std::size_t messages;
    ConnectionValues values;
  } cases[] = {
      {"empty remote", "[KVDDS_HOST]\r\nKVDDS_REMOTE=\r\n", 0, 1, {"", "", 3000, 7777}},
      {"no remote", "[KVDDS_HOST]\r\nKVDDS_LOCAL=10.0.0.2\r\n", 1, 0, {"", "10.0.0.2", 3000, 7777}},
      {"top level", "KVDDS_REMOTE=10.0.0.9\r\nTCP=3100\r\n", 0, 0, {"10.0.0.9", "", 3100, 7777}},
      {"ports beside the host", "[KVDDS_HOST]\r\nKVDDS_REMOTE=h\r\nUDP=7800\r\n", 0, 0, {"h", "", 3000, 7800}},
      {"zero and bad ports", "[KVDDS_HOST]\r\nKVDDS_REMOTE=h\r\n[KVDDS_SERVICE]\r\nTCP=0\r\nUDP=x\r\n", 0, 0,
       {"h", "", 3000, 7777}},
      {"empty local", "[KVDDS_HOST]\r\nKVDDS_REMOTE=h\r\nKVDDS_LOCAL=\r\n", 0, 1, {"h", "", 3000, 7777}},
  };
  for (const auto& c : cases) {
    WriteBytes(c.bytes);
    ConnectionValues values;
    const IniReadResult read = ReadClientIni(path_, values);
    EXPECT_EQ(read.result, c.result) << c.what;
    EXPECT_EQ(read.messages.size(), c.messages) << c.what;
    for (const std::string& message : read.messages) EXPECT_EQ(message, kIniEmptyEntry) << c.what;
    EXPECT_EQ(values.controller_address, c.values.controller_address) << c.what;
    EXPECT_EQ(values.local_address, c.values.local_address) << c.what;
    EXPECT_EQ(values.tcp_port, c.values.tcp_port) << c.what;
    EXPECT_EQ(values.udp_port, c.values.udp_port) << c.what;
  }
}

TEST_F(ClientSettingsTest, AMissingFileIsResultOneWithoutAMessage) {
  ConnectionValues values;
  const IniReadResult read = ReadClientIni(path_, values);
  EXPECT_EQ(read.result, 1);
  EXPECT_TRUE(read.messages.empty());
}

TEST_F(ClientSettingsTest, AnUnwritablePlaceFailsAndLeavesNoFile) {
  // A file where the folder should be: no temporary file can be made beside
  // the settings file, whoever runs the test.
  const std::filesystem::path blocked = folder_ / "conf";
  std::ofstream(blocked) << "a file";
  ScopedClientLogCapture log;
  const IniWriteResult written = WriteClientIni(blocked / kClientIniName, {"h", "", 3000, 7777});
  EXPECT_FALSE(written.written);
  EXPECT_EQ(written.message, kIniOpenFailed);
  EXPECT_TRUE(log.Holds("settings file " + (blocked / kClientIniName).string() + ": " + kIniOpenFailed));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
}

TEST_F(ClientSettingsTest, TheFileLiesBelowTheDataFolderUnlessItCannotBeWritten) {
  std::filesystem::create_directories(folder_ / "data" / "conf");
  EXPECT_EQ(ClientIniPath((folder_ / "data").string()), folder_ / "data" / "conf" / kClientIniName);
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  const std::string saved_value = saved ? saved : "";
  ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
  const std::filesystem::path own = folder_ / "config" / "kelo" / "keloassign" / kClientIniName;
  for (const std::string& data : {std::string(), (folder_ / "nowhere").string()})
    EXPECT_EQ(ClientIniPath(data), own) << data;
  EXPECT_TRUE(std::filesystem::is_directory(own.parent_path()));
  if (saved)
    ::setenv("XDG_CONFIG_HOME", saved_value.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace kelo::assign
