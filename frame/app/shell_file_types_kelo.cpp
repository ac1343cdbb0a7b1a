/*
 * Applies one fixed table of the program's document types to a CShellFileTypes scope, for all
 * users or for the current one. RegisterAll and UnregisterAll walk the rows and then update the
 * desktop's databases once, while AreRegistered looks at both scopes and writes nothing. Display
 * names are built from document template strings when registering.
 */
#include "frame/app/shell_file_types_kelo.h"

#include <unistd.h>

#include "platform/atl/cstring.h"
#include "frame/app/documents/document_templates.h"
#include "frame/app/kelo_app.h"
#include "frame/app/shell_file_types.h"

namespace kelo::app {
namespace {

// Rows with `commands` set also get a desktop entry for opening and printing; the others get only
// a MIME package.
struct FileTypeRow {
  const char* prog_id;
  const char* extension;
  UINT name_string;  // a document template string
  UINT icon_id;
  bool commands;
};

// clang-format off
constexpr FileTypeRow kFileTypes[] = {
    {"Kelo.Document.Vsf", ".vsf", kTemplateRecords, kTemplateRecords, true},
    {"Kelo.Document.Rsl", ".rsl", kTemplateUser, 910, false},
    {"Kelo.Document.Zsl", ".zsl", kTemplateUser, 910, false},
    {"Kelo.Document.Csl", ".csl", kTemplateSettings, 128, false},
    {"Kelo.Document.Psl", ".psl", kTemplateSettings, 128, false},
    {"Kelo.Document.Vdb", ".vdb", kTemplateDatabase, 128, false},
    {"Kelo.Document.Vds", ".vds", kTemplateDatabase, 128, false},
    {"Kelo.Document.Vpl", ".vpl", kTemplateDatabase, 128, false},
    {"Kelo.Document.Vsg", ".vsg", kTemplateDatabase, 128, false},
    {"Kelo.Document.Vus", ".vus", kTemplateDatabase, 128, false},
};
// clang-format on

// "[OEM_APP_SHORT] " and the document-name field of the template string.
CString TypeName(UINT template_string) {
  CString text;
  text.LoadString(template_string);
  const int first = text.Find('\n');
  CString field;
  // Takes the text between the first and second line feed. In "A\nB\nC" these are at 1 and 3, so
  // Mid(2, 1) gives "B"; without a second one the rest is taken, and without a first the field
  // stays empty.
  if (first >= 0) {
    const int second = text.Find('\n', first + 1);
    field = second < 0 ? text.Mid(first + 1) : text.Mid(first + 1, second - first - 1);
  }
  CString name = CString("[OEM_APP_SHORT] ") + field;
  CKeloApp::ReplaceOem(name);
  return name;
}

CString ExecutablePath() {
  char buffer[4096];
  // readlink adds no terminating zero, so the length is passed on. On failure the path is empty,
  // and RegisterFileType then writes no desktop entry.
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return length > 0 ? CString(buffer, static_cast<int>(length)) : CString();
}

}  // namespace

void CShellFileTypesKelo::RegisterAll(bool all_users) {
  CShellFileTypes scope(all_users);
  const CString program = ExecutablePath();
  for (const FileTypeRow& row : kFileTypes)
    scope.RegisterFileType(row.prog_id, row.extension, row.icon_id, TypeName(row.name_string),
                           row.commands ? program.GetString() : "");
  scope.NotifyShell();
}

void CShellFileTypesKelo::UnregisterAll(bool all_users) {
  CShellFileTypes scope(all_users);
  for (const FileTypeRow& row : kFileTypes) scope.UnregisterFileType(row.prog_id, row.extension);
  scope.NotifyShell();
}

bool CShellFileTypesKelo::AreRegistered() {
  const CShellFileTypes all_users(true);
  const CShellFileTypes user(false);
  bool registered = true;
  // Each type may be registered in either scope, so a mixture counts. A single type whose
  // extension belongs to it in neither makes the answer false.
  for (const FileTypeRow& row : kFileTypes)
    if (!all_users.IsExtensionRegistered(row.extension, row.prog_id) &&
        !user.IsExtensionRegistered(row.extension, row.prog_id))
      registered = false;
  return registered;
}

}  // namespace kelo::app
