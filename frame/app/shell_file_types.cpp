/*
 * Makes the program's document types known to a freedesktop.org desktop by writing MIME packages
 * and desktop entries below one data folder. The constructor picks that folder, and an empty one
 * turns the registering, removing, querying and notifying methods into no-ops. RegisterFileType
 * and UnregisterFileType change only the source files; the desktop's compiled databases follow
 * when NotifyShell runs, so call it once after a batch. Ownership of an extension is read from the
 * compiled globs2 files, and the names of files and MIME types derive from the ProgID through
 * FileStem.
 */
#include "frame/app/shell_file_types.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "frame/app/documents/document_templates.h"
#include "platform/corelib/system/process_launcher.h"
#include "platform/corelib/text/xml_escape.h"
#include "platform/text/code_page.h"
#include "platform/sys/shell_folders.h"

namespace kelo::app {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "Kelo.Document.Vsf" becomes "kelo-document-vsf". The MIME type, the package and the desktop
// entry all use this stem, so a change here would orphan files already written. Null gives an
// empty stem.
std::string FileStem(LPCSTR prog_id) {
  std::string stem = Lower(prog_id ? prog_id : "");
  for (char& c : stem)
    if (c == '.') c = '-';
  return stem;
}

// A desktop entry's value: the Exec argument in quotes with its reserved
// characters escaped, then the file format's own escaping.
std::string ExecArgument(const std::string& argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    // A percent sign starts a field code such as %F in an Exec line, so a literal one is doubled.
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  // The second pass doubles each backslash, because the entry's reader removes one level before
  // the Exec rules apply. A dollar sign becomes \$ in the first pass and \\$ here; a single
  // backslash ends up as four.
  std::string value;
  for (char c : quoted) {
    if (c == '\\') value += '\\';
    value += c;
  }
  return value;
}

// Icon names of the icon ids of the types.
std::string IconName(UINT icon_id) {
  switch (icon_id) {
    case kTemplateRecords: return "kelo-record";
    case 910: return "kelo-transfer";
    default: return "kelo";
  }
}

// Unset and empty variables look the same to the caller, so both lead to the default.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Keeps the order of the variable, since the first folder is the one used for all users. Empty and
// relative entries are dropped: "share::/usr/share" yields only /usr/share. With nothing but such
// entries the result is empty.
std::vector<std::string> SystemDataFolders() {
  std::string dirs = Env("XDG_DATA_DIRS");
  if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
  std::vector<std::string> folders;
  std::stringstream list(dirs);
  for (std::string folder; std::getline(list, folder, ':');)
    if (!folder.empty() && folder.front() == '/') folders.push_back(folder);
  return folders;
}

// The type a globs2 file gives the glob, or empty.
std::string GlobOwner(const std::string& globs2, const std::string& glob) {
  // A file that cannot be opened yields no lines and so no owner.
  std::ifstream in(globs2);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const auto first = line.find(':');
    // Lines read weight:type:glob, with optional flags after a third colon. In
    // "50:application/x-foo:*.vsf:cs" the colons are at 2, 20 and 26, so the pattern is the 5
    // characters from 21 and the type the 17 from 3. The first matching line decides. Searching
    // from npos finds nothing, so a line without colons is skipped.
    const auto second = line.find(':', first == std::string::npos ? first : first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const auto third = line.find(':', second + 1);
    const std::string pattern = line.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
    if (pattern == glob) return line.substr(first + 1, second - first - 1);
  }
  return {};
}

bool WriteFile(const std::string& path, const std::string& content) {
  std::error_code error;
  fs::create_directories(fs::path(path).parent_path(), error);
  // The content goes to a neighbouring file that then replaces the target by rename, so a reader
  // meets the old or the new text and not half of one. The inner block closes the stream before
  // the rename.
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << content;
    if (!out.flush()) return false;
  }
  fs::rename(temporary, path, error);
  if (error) fs::remove(temporary, error);
  return !error;
}

}  // namespace

CShellFileTypes::CShellFileTypes(bool all_users) {
  if (all_users) {
    const auto folders = SystemDataFolders();
    // Without a usable system folder root_ stays empty, which the other methods test for.
    if (!folders.empty()) root_ = folders.front();
  } else {
    root_ = kelo::sys::SpecialFolderPath(CSIDL_LOCAL_APPDATA);
  }
}

std::string CShellFileTypes::MimeTypeOf(LPCSTR prog_id) { return "application/x-" + FileStem(prog_id); }

std::string CShellFileTypes::PackagePath(LPCSTR prog_id) const {
  return root_ + "/mime/packages/" + FileStem(prog_id) + ".xml";
}

std::string CShellFileTypes::DesktopEntryPath(LPCSTR prog_id) const {
  return root_ + "/applications/" + FileStem(prog_id) + ".desktop";
}

bool CShellFileTypes::IsExtensionOwnedByOther(LPCSTR extension, const std::string& mime_type) {
  if (extension == nullptr) return false;
  const std::string glob = "*" + Lower(extension);
  std::vector<std::string> folders = {kelo::sys::SpecialFolderPath(CSIDL_LOCAL_APPDATA)};
  // The user's folder and the system folders all count, whatever scope is being written. A single
  // foreign claim is enough, even if another folder gives the extension to this type.
  for (const auto& folder : SystemDataFolders()) folders.push_back(folder);
  for (const auto& folder : folders) {
    if (folder.empty()) continue;
    const std::string owner = GlobOwner(folder + "/mime/globs2", glob);
    if (!owner.empty() && owner != mime_type) return true;
  }
  return false;
}

void CShellFileTypes::RegisterFileType(LPCSTR prog_id, LPCSTR extension, UINT icon_id, LPCSTR type_name,
                                       LPCSTR command_base) {
  if (root_.empty() || prog_id == nullptr || extension == nullptr) return;
  const std::string type = MimeTypeOf(prog_id);
  // The type names are texts of the program (ANSI code page); the
  // desktop's files are UTF-8.
  const std::string name = kelo::text::AnsiToUtf8(type_name && *type_name ? type_name : prog_id);
  std::string package =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"" + type + "\">\n"
      "    <comment>" + kelo::corelib::EscapeXmlText(name) + "</comment>\n"
      "    <icon name=\"" + IconName(icon_id) + "\"/>\n";
  // The type's own earlier claim does not count as foreign, so registering again writes the glob
  // again.
  if (!IsExtensionOwnedByOther(extension, type))
    package += "    <glob pattern=\"*" + kelo::corelib::EscapeXmlAttribute(Lower(extension)) + "\"/>\n";
  package += "  </mime-type>\n</mime-info>\n";
  WriteFile(PackagePath(prog_id), package);

  // Types without a command end here with just the package; the desktop entry is what ties a type
  // to the program.
  if (command_base == nullptr || *command_base == '\0') return;
  const std::string program = ExecArgument(command_base);
  // %F passes all chosen files to one start of the program, while the Print action passes a single
  // file with %f. NoDisplay keeps the entry out of the menus without removing the association.
  std::string entry =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=" + name + "\n"
      "Exec=" + program + " %F\n"
      "MimeType=" + type + ";\n"
      "NoDisplay=true\n"
      "Actions=Print;\n"
      "\n"
      "[Desktop Action Print]\n"
      "Name=Print\n"
      "Exec=" + program + " -p %f\n";
  WriteFile(DesktopEntryPath(prog_id), entry);
}

void CShellFileTypes::UnregisterFileType(LPCSTR prog_id, LPCSTR extension) {
  if (root_.empty() || prog_id == nullptr) return;
  std::error_code error;
  // A file that is already gone is no error for remove, so this can be repeated. The type stays in
  // the compiled databases until NotifyShell.
  fs::remove(PackagePath(prog_id), error);
  fs::remove(DesktopEntryPath(prog_id), error);
}

bool CShellFileTypes::IsExtensionRegistered(LPCSTR extension, LPCSTR prog_id) const {
  if (root_.empty() || extension == nullptr || prog_id == nullptr) return false;
  const std::string glob = "*" + Lower(extension);
  const std::string type = MimeTypeOf(prog_id);
  const std::string globs2 = root_ + "/mime/globs2";
  // Once the compiled database exists it alone decides, even if the package says otherwise. A
  // missing package reads as empty text and gives false.
  if (fs::exists(globs2)) return GlobOwner(globs2, glob) == type;
  // Before the desktop's database was built, the package itself counts.
  std::ifstream in(PackagePath(prog_id));
  std::stringstream content;
  content << in.rdbuf();
  return content.str().find("<glob pattern=\"" + glob + "\"/>") != std::string::npos;
}

void CShellFileTypes::NotifyShell() const {
  if (root_.empty()) return;
  // Each update runs only if its folder exists, so a scope that was never written to starts no
  // process.
  if (fs::exists(root_ + "/mime/packages")) corelib::CProcessLauncher::Run("update-mime-database", {root_ + "/mime"});
  if (fs::exists(root_ + "/applications"))
    corelib::CProcessLauncher::Run("update-desktop-database", {"-q", root_ + "/applications"});
}

}  // namespace kelo::app
