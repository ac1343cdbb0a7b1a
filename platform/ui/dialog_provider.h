// Dialogs through a provider: the program asks for message boxes and file
// and folder choices through this interface; the wx provider shows them,
// tests install one that answers. No logic waits inside a dialog that a
// test cannot answer.
//
// GUI thread only. The current provider is process-wide; the caller of
// SetDialogProvider keeps the provider alive while it is set.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

class wxWindow;

namespace kelo::ui {

struct MessageBoxRequest {
  wxWindow* parent = nullptr;  // none: the active top-level window
  std::string text;            // UTF-8, as are all texts here
  std::string caption;         // never empty: ShowMessageBox fills it in
  UINT type = 0;               // MB_ flags, the icon already filled in
  std::string details;         // empty: no details part
};

// A chooser always opens on a folder that is there: the desktop's, given
// none or one that is not there, opens on its recent files, where a typed
// path cannot be confirmed. What a request names is taken as far as it is
// there; a relative name is taken in the working folder, as the file
// system takes it, and an empty one names the working folder.
struct FileRequest {
  wxWindow* parent = nullptr;
  std::string title;
  // Pairs of description and patterns, each part ended by '|':
  // "Records (*.vsf)|*.vsf|All files (*.*)|*.*".
  std::string filter;
  // A folder to open on, or a file whose name is proposed in the nearest
  // folder above it that is there.
  std::string initial_path;
  bool must_exist = false;  // an open dialog; otherwise a save dialog
};

struct FolderRequest {
  wxWindow* parent = nullptr;
  std::string title;
  // The chooser opens on it, else on the nearest folder above it that is
  // there (a file's folder, for a file).
  std::string initial_folder;
};

// A font as the toolkit names it: its wxFontStyle and numeric weight.
struct FontChoice {
  std::string face;
  int point_size = 0;
  int style = 0;
  int weight = 0;

  bool operator==(const FontChoice&) const = default;
};

struct FontRequest {
  wxWindow* parent = nullptr;
  FontChoice initial;
};

struct NumberRequest {
  wxWindow* parent = nullptr;
  std::string prompt;
  std::string caption;
  long value = 0;  // shown first
  long minimum = 0;
  long maximum = 100;
};

struct PasswordRequest {
  wxWindow* parent = nullptr;
  std::string prompt;
  std::string caption;
};

class IDialogProvider {
 public:
  virtual ~IDialogProvider() = default;
  // The ID answer of the button chosen.
  virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
  // The chosen path, none when the user cancelled.
  virtual std::optional<std::string> ChooseFile(const FileRequest& request) = 0;
  virtual std::optional<std::string> ChooseFolder(const FolderRequest& request) = 0;
  // Several files of one folder chosen in an open dialog, as full paths;
  // none when the user cancelled. A provider without a dialog of several
  // answers with its one choice.
  virtual std::optional<std::vector<std::string>> ChooseFiles(const FileRequest& request) {
    std::optional<std::string> chosen = ChooseFile(request);
    if (!chosen) return std::nullopt;
    return std::vector<std::string>{std::move(*chosen)};
  }
  // The font chosen, none when the user cancelled; a provider without a
  // font dialog answers as a cancel.
  virtual std::optional<FontChoice> ChooseFont(const FontRequest&) { return std::nullopt; }
  // The number typed, none when the user cancelled; a provider without a
  // number box answers as a cancel.
  virtual std::optional<long> AskNumber(const NumberRequest&) { return std::nullopt; }
  // The password typed into a masked field, none when the user cancelled or
  // typed none; a provider without a password box answers as a cancel. The
  // password goes back to its caller only: no provider logs or keeps it.
  virtual std::optional<std::string> AskPassword(const PasswordRequest&) { return std::nullopt; }
};

// The provider in use: the one set last, else the wx provider.
IDialogProvider& GetDialogProvider();
// Null returns to the wx provider.
void SetDialogProvider(IDialogProvider* provider);

}  // namespace kelo::ui
