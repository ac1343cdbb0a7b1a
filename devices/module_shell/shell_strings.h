// The texts every module on the shell holds beyond the framework's and the
// kit's (where a module of this family words a format differently, its
// text wins), and the registration of a module's string table:
//
//   constexpr kelo::com::StringEntry kStrings[] = {{2000, u"..."}, ...};
//   KELO_SHELL_STRING_TABLE(kStrings);
//
// The module's own texts win over the shell's, which win over the kit's and
// the framework's.
#pragma once

#include <span>
#include <vector>

#include "devices/module_kit/kit_strings.h"

namespace kelo::devices::shell {

enum ShellStringId : UINT {
  IDS_INFO_ALARM = 12009,
  IDS_MESSAGE_BAD_PROTOCOL = 12154,  // the protocol the connection names is not installed
  IDS_LANGUAGE_CODE = 15301,         // the module's three-letter language
  IDS_CAPTION_LINES = 30400,
  IDS_LINE_SET_POINT = 30420,
  IDS_LINE_THRESHOLD = 30421,
  IDS_LINE_VALUE_FORMAT = 30441,
  IDS_LINE_VALUE_MASK = 30442,
};

std::span<const kelo::com::StringEntry> ShellStrings();
// The shell's layer: its texts and their translations.
TextLayer ShellLayer();

// The shell's texts and the module's own, in ascending id order; an id of the
// module's replaces the shell's.
std::vector<kelo::com::StringEntry> JoinShellStrings(std::span<const kelo::com::StringEntry> own);

namespace detail {
class [[gnu::visibility("hidden")]] ShellStringTableRegistrar {
 public:
  explicit ShellStringTableRegistrar(std::span<const kelo::com::StringEntry> own,
                                     std::span<const StringTranslation> own_translations = {})
      : registrar_(std::vector<TextLayer>{{own, own_translations}, ShellLayer()}) {}

 private:
  kit::detail::KitStringTableRegistrar registrar_;  // copies the joined texts
};
}  // namespace detail

}  // namespace kelo::devices::shell

#define KELO_SHELL_STRING_TABLE(entries) \
  static ::kelo::devices::shell::detail::ShellStringTableRegistrar kelo_shell_string_table_{std::span(entries)}
// The same with the module's own translations, an array of StringTranslation.
#define KELO_SHELL_STRING_TABLES(entries, translations)                                         \
  static ::kelo::devices::shell::detail::ShellStringTableRegistrar kelo_shell_string_table_{std::span(entries), \
                                                                                           std::span(translations)}
