/*
 * Runs the questions that change settings against a ScriptedPrompt and checks what lands in the
 * SettingsMirror. A question returns true when it took an answer and false on cancel, which is an
 * empty text or -1 for a number, and then leaves the mirror as it was. The prompt's record shows
 * the defaults offered and the complaints made before an answer was taken. Two further tests cover
 * the masking and the ODBC form of the connection text.
 */
#include "kits/companion/admin/settings_commands.h"

#include <gtest/gtest.h>

#include <vector>

#include "kits/companion/admin/testing/scripted_prompt.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller_admin {
namespace {

using kelo::controller_admin::testing::ScriptedPrompt;
using kelo::sys::testing::TempFolder;

TEST(SettingsCommandsTest, MissingGdtFolderIsAskedAgainAndCancelKeepsTheOld) {
  TempFolder folder("admin_gdt");
  SettingsMirror mirror;
  // The mirror holds the path with doubled backslashes, while the prompt offers it with single
  // ones.
  mirror.gdt_path = "C:\\\\old";
  ScriptedPrompt refused({"/no/such/folder", ""});
  EXPECT_FALSE(AskGdtPath(refused, mirror));
  EXPECT_EQ(mirror.gdt_path, "C:\\\\old");
  // After the refused folder the question offers the old path again, not the one just typed. The
  // empty second answer cancels, so there are two offers but one complaint.
  EXPECT_EQ(refused.offered(), (std::vector<std::string>{"C:\\old", "C:\\old"}));
  EXPECT_EQ(refused.told(), (std::vector<std::string>{"Can't find path!\nPlease fill in a correct path."}));
  ScriptedPrompt accepted({"/no/such/folder", folder.path().string()});
  EXPECT_TRUE(AskGdtPath(accepted, mirror));
  EXPECT_EQ(mirror.gdt_path, folder.path().string());
}

TEST(SettingsCommandsTest, AnswersAreTakenByTheirRules) {
  struct Case {
    const char* what;
    bool (*ask)(ISettingsPrompt&, SettingsMirror&);
    std::string answer;
    bool changed;
    std::string (*value)(const SettingsMirror&);
    std::string expected;
  };
  const auto tcp = [](const SettingsMirror& m) { return std::to_string(m.tcp_port); };
  const auto udp = [](const SettingsMirror& m) { return std::to_string(m.udp_port); };
  const auto prefix = [](const SettingsMirror& m) { return m.gdt_prefix; };
  const auto host = [](const SettingsMirror& m) { return m.host; };
  // The first row types the default prefix in lower case: the value ends up equal to the default,
  // yet the answer counts as a change. The cancelled rows show the defaults of a new mirror, such
  // as port 3000.
  const Case cases[] = {
      {"prefix upper-cased", AskGdtPrefix, "kelogdt", true, prefix, "KELOGDT"},
      {"prefix cancelled", AskGdtPrefix, "", false, prefix, "KELOGDT"},
      {"port taken", AskTcpPort, "4100", true, tcp, "4100"},
      {"port cancelled", AskTcpPort, "-1", false, tcp, "3000"},
      {"udp port taken", AskUdpPort, "65535", true, udp, "65535"},
      {"address taken", AskServerAddress, "10.1.1.1", true, host, "10.1.1.1"},
      {"address cancelled", AskServerAddress, "", false, host, ""},
  };
  for (const Case& c : cases) {
    SettingsMirror mirror;
    ScriptedPrompt prompt({c.answer});
    EXPECT_EQ(c.ask(prompt, mirror), c.changed) << c.what;
    EXPECT_EQ(c.value(mirror), c.expected) << c.what;
  }
  SettingsMirror mirror;
  ScriptedPrompt prompt({"-1"});
  AskTcpPort(prompt, mirror);
  // The prompt is handed the range 1-65535 along with the current port. ScriptedPrompt does not
  // enforce it, so -1 passes through as the cancel.
  EXPECT_EQ(prompt.offered(), (std::vector<std::string>{"3000 1-65535"}));
}

TEST(SettingsCommandsTest, MaskedPasswordIsKeptUnlessANewOneIsTyped) {
  struct Case {
    std::string stored;
    std::string masked;
  };
  // The mask has four stars whatever the password's length, and a stored text without its last
  // semicolon is shown with one. Sending the masked text back must leave the stored text
  // untouched, down to that missing semicolon; otherwise the stars would replace the password.
  const Case cases[] = {
      {"DSN=ROVU;Uid=MyUID;Pwd=TcJRF;", "DSN=ROVU;Uid=MyUID;Pwd=****;"},
      {"DSN=ROVU;Uid=MyUID;Pwd=TcJRF", "DSN=ROVU;Uid=MyUID;Pwd=****;"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MaskedConnection(c.stored), c.masked) << c.stored;
    SettingsMirror mirror;
    mirror.rovu_connection_text = c.stored;
    ScriptedPrompt confirmed({c.masked});
    EXPECT_FALSE(AskRovuConnection(confirmed, mirror));
    EXPECT_EQ(mirror.rovu_connection_text, c.stored);
  }
  SettingsMirror mirror;
  mirror.rovu_connection_text = "DSN=ROVU;Uid=MyUID;Pwd=TcJRF;";
  ScriptedPrompt typed({"DSN=ROVU;Uid=MyUID;Pwd=new;"});
  EXPECT_TRUE(AskRovuConnection(typed, mirror));
  EXPECT_EQ(mirror.rovu_connection_text, "DSN=ROVU;Uid=MyUID;Pwd=new;");
}

TEST(SettingsCommandsTest, AccountValuesAreBracedWhereOdbcNeedsIt) {
  struct Case {
    std::string connection;
    RovuAccount account;
    std::string odbc;
  };
  // The password reaches to the end of the text less one closing semicolon, so se;cr}t stays
  // whole. For ODBC a value with such characters goes in braces and a closing brace inside it is
  // doubled, giving {se;cr}}t}; plain values stay bare.
  const Case cases[] = {
      {"DSN=ROVU;Uid=MyUID;Pwd=TcJRF;", {"ROVU", "MyUID", "TcJRF"}, "DSN=ROVU;UID=MyUID;PWD=TcJRF;"},
      {"DSN=ROVU;Uid=MyUID;Pwd=TcJRF", {"ROVU", "MyUID", "TcJRF"}, "DSN=ROVU;UID=MyUID;PWD=TcJRF;"},
      {"DSN=ROVU;Uid=a;Pwd=se;cr}t;", {"ROVU", "a", "se;cr}t"}, "DSN=ROVU;UID=a;PWD={se;cr}}t};"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AccountOf(c.connection), c.account) << c.connection;
    EXPECT_EQ(DataSourceConnectionString(c.account), c.odbc) << c.connection;
  }
}

TEST(SettingsCommandsTest, RecordFolderMustBeAMountedFolderThatExists) {
  TempFolder folder("admin_records");
  SettingsMirror mirror;
  // The network share and the missing folder are refused with one message apiece, and the third
  // answer is taken.
  ScriptedPrompt prompt({"\\\\server\\share", "/no/such/mount", folder.path().string()});
  EXPECT_TRUE(AskRecordFolder(prompt, mirror));
  EXPECT_EQ(mirror.record_folder, folder.path().string());
  EXPECT_EQ(prompt.told().size(), 2u);
}

}  // namespace
}  // namespace kelo::controller_admin
