/*
 * Checks which documents DocumentOpener opens, with which command, and what it reports otherwise.
 * The opener already knows its error after construction; Open then starts the viewer or returns 1,
 * and ReportError writes the log line. Two tests replace both the association lookup and the
 * starter with recorders, one runs real child processes through the built-in starter, and the last
 * uses the system's own associations.
 */
#include "programs/orlan/core/document_opener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kits/companion/launcher/testing/defunct_children.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/testing/wait_for.h"

namespace kelo::orlan {
namespace {

// What the replaced starter was asked to run, kept for comparison.
struct Started {
  std::string program;
  std::vector<std::string> arguments;
};

// The site's viewer for ".pdf"; ".raw" is known but nothing opens it.
std::optional<FileAssociation> SiteAssociations(const std::string& extension, const std::string& path) {
  // The path is an element of its own, so blanks or quotes in it cannot split it into more
  // arguments.
  if (extension == "pdf") return FileAssociation{"application/pdf", "PDF", {"viewer", "--page", "1", path}};
  if (extension == "raw") return FileAssociation{"image/raw", "Raw", {}};
  return std::nullopt;
}

TEST(DocumentOpenerTest, EachMissingPieceHasItsErrorTextAndOpensNothing) {
  kelo::sys::testing::TempFolder folder("orlan_opener");
  // gone.pdf is deliberately not created: its extension is known, so only the missing file can
  // cause its error.
  for (const char* name : {"README", "scan.qqzx", "scan.raw"}) std::ofstream(folder / name) << "x";
  const struct {
    std::string path;
    const char* error;
  } cases[] = {{(folder / "gone.pdf").string(), "File not found: gone.pdf"},
               {(folder / "README").string(), "No file extension: README"},
               {(folder / "scan.qqzx").string(), "Unknown file extension: scan.qqzx"},
               {(folder / "scan.raw").string(), "Unknown application for: scan.raw"}};
  for (const auto& c : cases) {
    std::vector<std::pair<int, std::string>> log;
    int starts = 0;
    // The starter would report success, so a result of 1 from Open comes from the opener's own
    // check, and starts staying 0 proves that nothing ran.
    DocumentOpener opener(
        c.path, [&](int level, const std::string& text) { log.emplace_back(level, text); }, SiteAssociations,
        [&](const std::string&, const std::vector<std::string>&) { return ++starts > 0; });
    EXPECT_EQ(opener.error(), c.error);
    EXPECT_EQ(opener.Open(false), 1) << c.path;
    opener.ReportError(true);
    opener.ReportError(false);
    // Exactly two entries, one for each ReportError call, so the failed Open logged nothing
    // itself. The flag selects the standard level when true and the screen level when false.
    ASSERT_EQ(log.size(), 2u) << c.path;
    EXPECT_EQ(log[0], std::make_pair(kLevelStandardWarning, std::string(c.error)));
    EXPECT_EQ(log[1].first, kLevelScreenWarning);
    EXPECT_EQ(starts, 0);
  }
}

TEST(DocumentOpenerTest, ANameWithPercentAndBlanksIsOneArgument) {
  kelo::sys::testing::TempFolder folder("orlan_opener");
  const std::string path = (folder / "100% 'sure' $HOME.pdf").string();
  std::ofstream(path) << "x";
  std::vector<std::string> log;
  std::vector<Started> started;
  DocumentOpener opener(
      path, [&](int, const std::string& text) { log.push_back(text); }, SiteAssociations,
      [&](const std::string& program, const std::vector<std::string>& arguments) {
        started.push_back({program, arguments});
        return true;
      });
  EXPECT_EQ(opener.error(), "");
  EXPECT_EQ(opener.Open(false), 0);
  ASSERT_EQ(started.size(), 1u);
  // The first element of the association's command is the program; the rest are passed on as
  // arguments.
  EXPECT_EQ(started[0].program, "viewer");
  EXPECT_EQ(started[0].arguments, (std::vector<std::string>{"--page", "1", path}));
  EXPECT_EQ(log, std::vector<std::string>{"Document opened: 100% 'sure' $HOME.pdf"});
  // With true the document opens without a log line, so the count stays at one.
  EXPECT_EQ(opener.Open(true), 0);
  EXPECT_EQ(log.size(), 1u);
}

// The program's own starter: each viewer runs beside the program and is
// reaped when it ends, so documents opened again and again leave no ended
// child behind.
TEST(DocumentOpenerTest, EachViewerStartedIsReapedWhenItEnds) {
  kelo::sys::testing::TempFolder folder("orlan_opener");
  const std::string path = (folder / "manual.pdf").string();
  std::ofstream(path) << "x";
  const std::string started = (folder / "started").string();
  // The viewer notes its process id and ends at once.
  const AssociationLookup viewer = [&](const std::string&, const std::string& document) {
    return std::optional<FileAssociation>(FileAssociation{
        "application/pdf", "PDF", {"sh", "-c", "echo $$ >> " + kelo::sys::testing::Quoted(started), document}});
  };
  constexpr std::size_t kOpens = 3;
  // Each opener is a temporary gone after its Open call, so the reaping cannot depend on that
  // object staying alive.
  for (std::size_t open = 0; open < kOpens; ++open) EXPECT_EQ(DocumentOpener(path, {}, viewer).Open(true), 0);
  std::vector<pid_t> viewers;
  ASSERT_TRUE(kelo::sys::testing::WaitFor([&] {
    // Each poll reads the file from its start, so ids from the previous round must go or they
    // would be counted twice.
    viewers.clear();
    std::ifstream lines(started);
    for (pid_t pid = 0; lines >> pid;) viewers.push_back(pid);
    return viewers.size() == kOpens;
  }));
  // Ended children stay in the process table until waited for, so this passes only once all three
  // were reaped.
  EXPECT_TRUE(kelo::sys::testing::WaitFor([&] { return !kelo::app::testing::AnyStillChildOf(getpid(), viewers); }))
      << ::testing::PrintToString(kelo::app::testing::DefunctChildren(getpid()));
}

TEST(DocumentOpenerTest, TheSystemsAssociationsKnowNoMadeUpExtension) {
  kelo::sys::testing::TempFolder folder("orlan_opener");
  const std::string path = (folder / "x.qqzxw").string();
  // The file has to exist, or the error would be the missing file and not the extension.
  std::ofstream(path) << "x";
  DocumentOpener opener(path, {});
  EXPECT_EQ(opener.error(), "Unknown file extension: x.qqzxw");
}

}  // namespace
}  // namespace kelo::orlan
