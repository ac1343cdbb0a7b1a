/*
 * Builds the start page as one HTML string from a StartPageValues, without state or a window of
 * its own. BuildStartPage lays out the frame, picks the user box or the login form by whether the
 * form is kLoggedIn, and joins the fragments the helpers return. A click is carried only as a
 * "cmd:" link naming a command. User names pass through EscapeHtml; the picture prefix and the
 * year go in as given.
 */
#include "programs/orlan/window/start_page.h"

#include <wx/intl.h>

#include "platform/corelib/text/html_escape.h"
#include "platform/ui/translation.h"

namespace kelo::orlan {

namespace {

using kelo::corelib::EscapeHtml;
using kelo::ui::TrUtf8;

std::string Picture(const StartPageValues& values, const std::string& file, int width, int height) {
  // An empty prefix gives an empty fragment, so a link around the picture has nothing to click;
  // login, the main actions and closing keep a second link on their caption.
  if (values.picture_prefix.empty()) return {};
  return "<img src=\"" + values.picture_prefix + file + "\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\">";
}

std::string Link(const std::string& command, const std::string& inner) {
  return "<a href=\"cmd:" + command + "\">" + inner + "</a>";
}

std::string UserChoice(const StartPageValues& values) {
  // The whole element goes through translation, so the key to translate is the tag with its
  // attribute, not just the words.
  if (!values.users_ready) return TrUtf8("<select user=\"Not yet ready ...\"></select>");
  std::string choices;
  // The names "ann", "x:y" and "bob" give "ann:bob": the one with the separator has been dropped
  // before the joining.
  for (const std::string& name : OfferedUserNames(values.user_names)) {
    if (!choices.empty()) choices += kChoiceSeparator;
    choices += EscapeHtml(name);
  }
  return "<select user=\"" + choices + "\"></select>";
}

std::string FailureRow(StartPageForm form) {
  if (form != StartPageForm::kWrongPassword && form != StartPageForm::kTimeOut) return {};
  const std::string reason = form == StartPageForm::kWrongPassword ? TrUtf8("(wrong password)") : TrUtf8("(timeout)");
  return "<tr><td colspan=\"2\"><font color=\"#FF0000\">" + TrUtf8("Login failed") + "<br>" + reason +
         "</font></td></tr>";
}

std::string LoginForm(const StartPageValues& values) {
  const bool failed = values.form == StartPageForm::kWrongPassword || values.form == StartPageForm::kTimeOut;
  // This condition names the same two forms as FailureRow; if they differ, the empty row on top
  // and the message below come apart.
  return "<table align=\"center\">" + std::string(failed ? "<tr><td height=\"34\" width=\"48\"></td></tr>" : "") +
         "<tr><td>" + TrUtf8("Name:") + "</td><td>" + UserChoice(values) + "</td></tr><tr><td>" + TrUtf8("Password:") +
         "</td><td><input></input></td></tr><tr><td>" + Link("Login", Picture(values, "key48.png", 48, 48)) +
         "</td><td>" + Link("Login", TrUtf8("Login")) + "</td></tr>" + FailureRow(values.form) + "</table>";
}

std::string UserBox(const StartPageValues& values) {
  return Picture(values, "users3.png", 48, 48) + "<font color=\"#777777\">" + TrUtf8("Logged in:") + "</font> <b>" +
         EscapeHtml(values.logged_in_user) + "</b><br>" + Link("Logout", TrUtf8("Logout"));
}

// A main action: a link once logged in, grey plain text before.
std::string Action(const StartPageValues& values, const std::string& command, const std::string& picture,
                   const char* caption) {
  // With "help" as the picture, the active form shows help2.png and the others help_grey.png.
  const bool active = values.form == StartPageForm::kLoggedIn;
  const std::string image = Picture(values, picture + (active ? "2.png" : "_grey.png"), 72, 72);
  if (!active) return image + "<br>" + TrUtf8(caption);
  return Link(command, image) + "<br>" + Link(command, TrUtf8(caption));
}

}  // namespace

// Order and duplicates are kept, and the result is never empty: a list of "" and "x:y" gives the
// dashes entry alone.
std::vector<std::string> OfferedUserNames(const std::vector<std::string>& names) {
  std::vector<std::string> offered;
  for (const std::string& name : names) {
    if (!name.empty() && name.find(kChoiceSeparator) == std::string::npos) offered.push_back(name);
  }
  if (offered.empty()) offered.emplace_back(kNoUserChoice);
  return offered;
}

std::string BuildStartPage(const StartPageValues& values) {
  const bool logged_in = values.form == StartPageForm::kLoggedIn;
  const std::string welcome_colour = logged_in ? "#111111" : "#CCCCCC";
  return "<html><body bgcolor=\"#FFFFFF\"><font face=\"Arial\"><center><table>"
         "<tr><td colspan=\"3\">" + Link("LinkHome", Picture(values, "head.png", 910, 88)) + "</td></tr><tr><td>" +
         (logged_in ? UserBox(values) : LoginForm(values)) + "</td><td>" +
         Picture(values, "seperator.jpg", 3, 380) + "</td><td><font color=\"" + welcome_colour + "\"><h3>" +
         TrUtf8("Welcome to KeloAssign plus Sterile Goods Management") + "</h3>" +
         TrUtf8("What would you like to do?") +
         "</font><table><tr><td>" + Action(values, "Instruments", "sterilgut", "Manage instruments") + "</td><td>" +
         Action(values, "Help", "help", "Get help") + "</td></tr></table></td></tr>"
         "<tr><td colspan=\"3\">" + Link("EndProgram", Picture(values, "quit.png", 32, 32)) + " " +
         Link("EndProgram", TrUtf8("Close application")) + "<br><font size=\"1\">&copy; Quorvane 2005-" + values.year +
         "</font></td></tr></table></center></font></body></html>";
}

}  // namespace kelo::orlan
