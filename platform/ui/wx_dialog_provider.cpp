/*
 * Answers dialog requests with the toolkit's modal dialogs unless another provider has been set.
 * Callers go through GetDialogProvider; each method turns its request into toolkit terms, shows
 * the dialog and turns the result back. Texts cross the border as UTF-8, message box flags become
 * styles and button ids become answers. A start path is first reduced to a folder that exists, and
 * a cancelled chooser gives nullopt.
 */
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/numdlg.h>
#include <wx/richmsgdlg.h>
#include <wx/textdlg.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/ui/dialog_provider.h"
#include "platform/ui/help_context.h"
#include "platform/ui/message_box.h"

namespace kelo::ui {
namespace {

namespace fs = std::filesystem;

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }
std::string ToUtf8(const wxString& text) { return std::string(text.utf8_str()); }

// With an error code, a path that is missing or cannot be read counts as no folder instead of
// throwing.
bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// Where a relative path stands, as the file system takes it: the working
// folder, else the home folder, else the root.
fs::path BaseFolder() {
  std::error_code error;
  const fs::path working = fs::current_path(error);
  // The working folder can have been removed while the program runs, so it is checked as well.
  if (!error && IsFolder(working)) return working;
  const char* home = std::getenv("HOME");
  return home && *home && IsFolder(home) ? fs::path(home) : fs::path("/");
}

// The path when it names a folder, else the nearest folder above it that is
// there.
fs::path NearestFolder(const fs::path& wanted) {
  fs::path folder = (wanted.is_absolute() ? wanted : BaseFolder() / wanted).lexically_normal();
  // "/a/b/" has an empty last part; dropping it makes the walk start at "/a/b" itself.
  if (!folder.has_filename()) folder = folder.parent_path();
  // With only "/a" present, "/a/b/c" goes to "/a/b" and then "/a", which is returned.
  for (;; folder = folder.parent_path()) {
    if (IsFolder(folder)) return folder;
    // The root is its own parent; without this check the loop would not end there.
    if (folder == folder.parent_path()) return BaseFolder();
  }
}

// Where a file chooser opens and the name it proposes: a folder named
// whole is opened with no name.
struct FileStart {
  fs::path folder;
  fs::path name;
};

FileStart FileStartOf(const std::string& initial) {
  const fs::path path(initial);
  // An empty path opens at the base folder.
  if (path.empty() || IsFolder(path)) return {NearestFolder(path), {}};
  // The name is kept even if its folder is gone: "/a/x.txt" without "/a" opens "/" and proposes
  // "x.txt". A bare "x.txt" has an empty parent and so opens the base folder.
  return {NearestFolder(path.parent_path()), path.filename()};
}

long StyleOf(UINT type) {
  long style = 0;
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: case MB_RETRYCANCEL: style = wxOK | wxCANCEL; break;
    case MB_YESNO: style = wxYES_NO; break;
    // The toolkit has no abort/retry/ignore set, so its three buttons stand in as yes, no and
    // cancel. AnswerOf undoes this mapping, and ShowMessageBox sets the labels; the three must
    // agree.
    case MB_YESNOCANCEL: case MB_ABORTRETRYIGNORE: style = wxYES_NO | wxCANCEL; break;
    default: style = wxOK; break;
  }
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR: style |= wxICON_ERROR; break;
    case MB_ICONQUESTION: style |= wxICON_QUESTION; break;
    case MB_ICONWARNING: style |= wxICON_WARNING; break;
    case MB_ICONINFORMATION: style |= wxICON_INFORMATION; break;
    default: style |= wxICON_NONE; break;
  }
  // The second button is No where there is a Yes/No pair, otherwise Cancel.
  if ((type & MB_DEFMASK) == MB_DEFBUTTON2) style |= (style & wxYES_NO) ? wxNO_DEFAULT : wxCANCEL_DEFAULT;
  if ((type & MB_DEFMASK) == MB_DEFBUTTON3 && (style & wxCANCEL)) style |= wxCANCEL_DEFAULT;
  return style;
}

// Reads the pressed button in the light of the set shown: wxID_NO is IDRETRY for
// abort/retry/ignore but IDNO otherwise, and wxID_OK is IDRETRY for retry/cancel.
int AnswerOf(UINT type, int wx_answer) {
  const UINT set = type & MB_TYPEMASK;
  switch (wx_answer) {
    case wxID_OK: return set == MB_RETRYCANCEL ? IDRETRY : IDOK;
    case wxID_YES: return set == MB_ABORTRETRYIGNORE ? IDABORT : IDYES;
    case wxID_NO: return set == MB_ABORTRETRYIGNORE ? IDRETRY : IDNO;
    case wxID_CANCEL: return set == MB_ABORTRETRYIGNORE ? IDIGNORE : IDCANCEL;
    default: return set == MB_OK ? IDOK : IDCANCEL;
  }
}

class WxDialogProvider final : public IDialogProvider {
 public:
  int ShowMessageBox(const MessageBoxRequest& request) override {
    wxRichMessageDialog box(request.parent, FromUtf8(request.text), FromUtf8(request.caption), StyleOf(request.type));
    // Only the labels change; the dialog still reports wxID_OK or wxID_CANCEL.
    if ((request.type & MB_TYPEMASK) == MB_RETRYCANCEL) box.SetOKCancelLabels(_("&Retry"), _("Cancel"));
    if ((request.type & MB_TYPEMASK) == MB_ABORTRETRYIGNORE)
      box.SetYesNoCancelLabels(_("&Abort"), _("&Retry"), _("&Ignore"));
    if (!request.details.empty()) box.ShowDetailedText(FromUtf8(request.details));
    // The hook sees a key before the focused button does, so F1 works wherever the focus is.
    // RequestHelp is tested last and is thus called for a plain F1 only; Skip passes on other
    // keys, and F1 too when no help was given.
    box.Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
      if (event.GetKeyCode() != WXK_F1 || event.HasAnyModifiers() || !RequestHelp()) event.Skip();
    });
    return AnswerOf(request.type, box.ShowModal());
  }

  std::optional<std::string> ChooseFile(const FileRequest& request) override {
    // The same request serves opening and saving; when saving, the dialog itself asks before an
    // existing file is replaced.
    const long style = request.must_exist ? (wxFD_OPEN | wxFD_FILE_MUST_EXIST) : (wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    const FileStart start = FileStartOf(request.initial_path);
    wxFileDialog dialog(request.parent, FromUtf8(request.title), FromUtf8(start.folder.string()),
                        FromUtf8(start.name.string()), FromUtf8(WildcardOf(request.filter)), style);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return ToUtf8(dialog.GetPath());
  }

  std::optional<std::vector<std::string>> ChooseFiles(const FileRequest& request) override {
    const FileStart start = FileStartOf(request.initial_path);
    wxFileDialog dialog(request.parent, FromUtf8(request.title), FromUtf8(start.folder.string()),
                        FromUtf8(start.name.string()), FromUtf8(WildcardOf(request.filter)),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    wxArrayString paths;
    dialog.GetPaths(paths);
    std::vector<std::string> chosen;
    for (const wxString& path : paths) chosen.push_back(ToUtf8(path));
    return chosen;
  }

  std::optional<std::string> ChooseFolder(const FolderRequest& request) override {
    const fs::path start = NearestFolder(request.initial_folder);
    wxDirDialog dialog(request.parent, FromUtf8(request.title), FromUtf8(start.string()));
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return ToUtf8(dialog.GetPath());
  }

  std::optional<FontChoice> ChooseFont(const FontRequest& request) override {
    wxFontData data;
    // The style travels as the toolkit's own number, the one GetStyle returns below, so a choice
    // can serve as the next initial font.
    data.SetInitialFont(wxFont(wxFontInfo(request.initial.point_size)
                                   .FaceName(FromUtf8(request.initial.face))
                                   .Style(static_cast<wxFontStyle>(request.initial.style))
                                   .Weight(request.initial.weight)));
    wxFontDialog dialog(request.parent, data);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    const wxFont chosen = dialog.GetFontData().GetChosenFont();
    return FontChoice{ToUtf8(chosen.GetFaceName()), chosen.GetPointSize(), chosen.GetStyle(), chosen.GetNumericWeight()};
  }

  std::optional<long> AskNumber(const NumberRequest& request) override {
    const long chosen = wxGetNumberFromUser(wxString(), FromUtf8(request.prompt), FromUtf8(request.caption),
                                            request.value, request.minimum, request.maximum, request.parent);
    // The toolkit's box answers -1 when cancelled.
    if (chosen < request.minimum) return std::nullopt;
    return chosen;
  }

  std::optional<std::string> AskPassword(const PasswordRequest& request) override {
    const wxString typed = wxGetPasswordFromUser(FromUtf8(request.prompt), FromUtf8(request.caption), wxString(),
                                                 request.parent, wxDefaultCoord, wxDefaultCoord, true);
    // The toolkit returns an empty text on cancel, so an empty entry counts as cancelled too.
    if (typed.empty()) return std::nullopt;
    return ToUtf8(typed);
  }

 private:
  // The filter's trailing '|' is not part of a wx wildcard.
  static std::string WildcardOf(std::string filter) {
    while (!filter.empty() && filter.back() == '|') filter.pop_back();
    // "Text|*.txt||" arrives here as "Text|*.txt"; an empty filter, or one of bars only, becomes
    // "*".
    return filter.empty() ? std::string("*") : filter;
  }
};

// Not owned; null selects the toolkit's provider.
IDialogProvider* current = nullptr;

}  // namespace

IDialogProvider& GetDialogProvider() {
  // Built on the first call and kept for the rest of the process, so the reference handed out
  // stays valid.
  static WxDialogProvider wx_provider;
  return current ? *current : wx_provider;
}

// The caller keeps the provider alive until it sets another one or null.
void SetDialogProvider(IDialogProvider* provider) { current = provider; }

}  // namespace kelo::ui
