// The interface language a program of the system starts in when the user
// names none: the language of the locale whose messages the user reads,
// where its bundle is installed, else the first of the program's languages
// (language_table.h) that is installed. Every program that makes texts the
// user reads later (kelo, the demonstration road) chooses it so, and puts
// it to use before anything of the system makes a text.
#pragma once

#include <string>

namespace kelo::app {

// The locale of the environment's messages: LC_ALL, else LC_MESSAGES, else
// LANG, the first that is set and not empty.
std::string MessagesLocale();

// share/kelo beside the program's folder, where the bundles are installed
// (and where a build tree links them); empty when the program's own file
// cannot be read.
std::string InstalledResourcesRoot();

// The first of the program's languages whose bundle exists under the root;
// empty when none does.
std::string FirstInstalledLanguage(const std::string& resources_root);

// The language `locale` speaks when its bundle is installed under the root,
// else FirstInstalledLanguage. A locale that names no language ("C") speaks
// kPlainLocaleLanguage; one of a language the table lacks speaks none.
std::string LocaleLanguage(const std::string& resources_root, const std::string& locale);

// Has every module answer in the language where it has words for it, and
// the dates and numbers shown in its forms. A code the table lacks (an
// empty one too) returns every module to its built-in texts.
void UseInterfaceLanguage(const std::string& code);

}  // namespace kelo::app
