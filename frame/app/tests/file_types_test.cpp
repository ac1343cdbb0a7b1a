// The document types as the desktop sees them: shared-mime-info packages
// read by update-mime-database and GLib's type lookup (gio), and the
// record type's desktop entry checked by desktop-file-validate.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/app/kelo_app.h"
#include "frame/app/resource_library.h"
#include "frame/app/shell_file_types.h"
#include "frame/app/shell_file_types_kelo.h"
#include "frame/app/testing/temporary_profile.h"

namespace kelo::app {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryProfile;

// Registers into a temporary profile and then asks the desktop's own tools, so what is checked is
// their reading of the files and not just that files were written.
class FileTypes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "kelo", nullptr));
  }
  void TearDown() override { CResourceLibrary::GetInstance().Unload(); }

  // Runs a command and collects what it prints until its end; pclose then gives the exit status.
  // If the pipe cannot be opened the text is empty and ok is false, the same as for a command that
  // fails silently.
  static std::string Output(const std::string& command, bool* ok = nullptr) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    char buffer[4096];
    for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    const int status = pipe ? pclose(pipe) : -1;
    if (ok) *ok = status == 0;
    return text;
  }
  // The type GLib gives a file of that extension.
  std::string TypeOf(const std::string& extension) {
    // The content is the same plain text for every extension, so a special type can come from the
    // name alone.
    const fs::path file = profile_.root() / ("sample" + extension);
    std::ofstream(file) << "content";
    const std::string info = Output("gio info -a standard::content-type '" + file.string() + "' 2>/dev/null");
    const auto at = info.find("standard::content-type: ");
    if (at == std::string::npos) return {};
    // 24 is the length of the label searched for, so the cut starts right behind it and stops
    // before the line's end: "standard::content-type: text/plain" gives text/plain.
    return info.substr(at + 24, info.find('\n', at) - at - 24);
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The user's own package folder; packages for all users lie under system_data instead.
  fs::path UserPackage(const char* name) const { return profile_.data() / "mime" / "packages" / name; }

  TemporaryProfile profile_;
};

TEST_F(FileTypes, TheTenTypesReachTheDesktopAndOnlyRecordsOpenWithTheProgram) {
  EXPECT_FALSE(CShellFileTypesKelo::AreRegistered());
  CKeloApp app;
  EXPECT_TRUE(app.RegisterFileTypes(true));
  EXPECT_TRUE(app.AreFileTypesRegistered());
  struct Case {
    const char* extension;
    const char* type;
  };
  const Case cases[] = {
      {".vsf", "application/x-kelo-document-vsf"}, {".rsl", "application/x-kelo-document-rsl"},
      {".zsl", "application/x-kelo-document-zsl"}, {".csl", "application/x-kelo-document-csl"},
      {".psl", "application/x-kelo-document-psl"}, {".vdb", "application/x-kelo-document-vdb"},
      {".vds", "application/x-kelo-document-vds"}, {".vpl", "application/x-kelo-document-vpl"},
      {".vsg", "application/x-kelo-document-vsg"}, {".vus", "application/x-kelo-document-vus"},
  };
  for (const Case& c : cases) EXPECT_EQ(TypeOf(c.extension), c.type) << c.extension;
  // The type names come from the document strings, branded.
  EXPECT_NE(Read(UserPackage("kelo-document-vsf.xml")).find("<comment>Kelo Record</comment>"), std::string::npos);
  EXPECT_NE(Read(UserPackage("kelo-document-rsl.xml")).find("<comment>Kelo Users</comment>"), std::string::npos);

  const fs::path entry = profile_.data() / "applications" / "kelo-document-vsf.desktop";
  ASSERT_TRUE(fs::exists(entry));
  bool valid = false;
  // Error output is joined in, so a failed check shows the validator's reasons in the test's
  // message.
  const std::string verdict = Output("desktop-file-validate '" + entry.string() + "' 2>&1", &valid);
  EXPECT_TRUE(valid) << verdict;
  const std::string text = Read(entry);
  EXPECT_NE(text.find("MimeType=application/x-kelo-document-vsf;"), std::string::npos);
  // The entry starts the running program, here the test itself, by its full path in quotes; %F
  // hands over the chosen files.
  EXPECT_NE(text.find("Exec=\"" + fs::read_symlink("/proc/self/exe").string() + "\" %F"), std::string::npos);
  EXPECT_FALSE(fs::exists(profile_.data() / "applications" / "kelo-document-vdb.desktop"));

  // Registering again leaves the same entries.
  const std::string before = Read(UserPackage("kelo-document-vsf.xml")) + Read(entry);
  app.RegisterFileTypes(true);
  EXPECT_EQ(Read(UserPackage("kelo-document-vsf.xml")) + Read(entry), before);

  EXPECT_TRUE(app.RegisterFileTypes(false));
  EXPECT_FALSE(app.AreFileTypesRegistered());
  EXPECT_FALSE(fs::exists(UserPackage("kelo-document-vsf.xml")));
  EXPECT_FALSE(fs::exists(entry));
  // Compared as unequal because what GLib falls back to for an unknown extension depends on the
  // system.
  EXPECT_NE(TypeOf(".vsf"), "application/x-kelo-document-vsf");
}

TEST_F(FileTypes, AnExtensionOfAnotherProgramIsLeftToIt) {
  const fs::path other = profile_.system_data() / "mime" / "packages" / "other.xml";
  // Placed in the data for all users, as an installed program would have it, before this program
  // registers anything.
  fs::create_directories(other.parent_path());
  std::ofstream(other) << "<?xml version=\"1.0\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"application/x-other-rsl\"><glob pattern=\"*.rsl\"/></mime-type>\n"
                          "</mime-info>\n";
  // GLib reads the compiled database and not the package, so without this step the other type
  // would be unknown and the test would prove nothing.
  ASSERT_EQ(std::system(("update-mime-database '" + (profile_.system_data() / "mime").string() + "'").c_str()), 0);
  CShellFileTypesKelo::RegisterAll(false);
  EXPECT_EQ(TypeOf(".rsl"), "application/x-other-rsl");
  // The package is written without its file pattern: the type exists but does not claim the
  // extension.
  EXPECT_EQ(Read(UserPackage("kelo-document-rsl.xml")).find("<glob"), std::string::npos);
  EXPECT_TRUE(fs::exists(UserPackage("kelo-document-rsl.xml")));  // the type itself is written
  // One extension in other hands is enough for the whole set not to count as registered.
  EXPECT_FALSE(CShellFileTypesKelo::AreRegistered());
  CShellFileTypesKelo::UnregisterAll(false);
  EXPECT_TRUE(fs::exists(other));
  // Removing the program's types must leave the other program's package and its hold on the
  // extension as they were.
  EXPECT_EQ(TypeOf(".rsl"), "application/x-other-rsl");
}

TEST_F(FileTypes, ATypeNameOutsideAsciiReachesTheDesktopAsUtf8) {
  CShellFileTypes user(false);
  // "Gerätedatenbank" as the program's texts hold it, in the ANSI code page.
  user.RegisterFileType("Kelo.Document.Vdb", ".vdb", 128, "Ger\xE4tedatenbank", "");
  user.NotifyShell();
  EXPECT_NE(Read(UserPackage("kelo-document-vdb.xml")).find("<comment>Ger\xC3\xA4tedatenbank</comment>"),
            std::string::npos);
}

TEST_F(FileTypes, TypesForAllUsersCountAsRegistered) {
  CShellFileTypesKelo::RegisterAll(true);
  EXPECT_TRUE(fs::exists(profile_.system_data() / "mime" / "packages" / "kelo-document-vus.xml"));
  EXPECT_FALSE(fs::exists(UserPackage("kelo-document-vus.xml")));
  EXPECT_TRUE(CShellFileTypesKelo::AreRegistered());
  // Partly for the user, partly for all users, still registered.
  CShellFileTypes all_users(true);
  // Takes one of the ten types away from all users; the remaining nine are not enough.
  all_users.UnregisterFileType("Kelo.Document.Vus", ".vus");
  all_users.NotifyShell();
  EXPECT_FALSE(CShellFileTypesKelo::AreRegistered());
  CShellFileTypes user(false);
  user.RegisterFileType("Kelo.Document.Vus", ".vus", 128, "Users", "");
  user.NotifyShell();
  // The missing type is now found with the user and the others with all users, so each type may be
  // in either place.
  EXPECT_TRUE(CShellFileTypesKelo::AreRegistered());
}

}  // namespace
}  // namespace kelo::app
