// The about box without the installation's archive: the generated block,
// and which links leave the box.
#include "programs/orlan/window/about_box.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/html/htmlwin.h>

#include <string>
#include <vector>

#include "kits/companion/launcher/program_launcher.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan {
namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// Takes the place of the program launcher while it lives: the constructor installs it and keeps
// the previous one, the destructor puts that one back. Declared before the box in the test, it is
// destroyed after it, even when an assertion ends the test early. StartCompanion starts nothing;
// it records the first argument, or an empty string when there is none, and reports success.
class OpenedLinks : public kelo::app::IProgramLauncher {
 public:
  OpenedLinks() : previous_(kelo::app::SetProgramLauncher(this)) {}
  ~OpenedLinks() override { kelo::app::SetProgramLauncher(previous_); }
  bool StartCompanion(const std::string&, const std::vector<std::string>& arguments) override {
    links.push_back(arguments.empty() ? std::string() : arguments.front());
    return true;
  }
  int RunToEnd(const std::string&, const std::vector<std::string>&) override { return -1; }
  std::vector<std::string> links;

 private:
  kelo::app::IProgramLauncher* previous_;
};

TEST(AboutBox, WithoutTheArchiveItShowsTheVersionAndYearAndOpensOnlyWebLinks) {
  OpenedLinks opened;
  kelo::ui::TopLevelWindowPtr<AboutBox> box =
      kelo::ui::MakeTopLevelWindow<AboutBox>(nullptr, "/nonexistent/startup.dlr", "https://www.quorvane.example");
  box->Show();
  ASSERT_TRUE(WaitUntil([&box] { return box->IsShownOnScreen(); }));
  Settle();
  Screenshot(box.get(), "orlan_about_box");
  const std::string text = box->page().ToText().ToStdString(wxConvUTF8);
  EXPECT_NE(text.find("Version 1.10.19"), std::string::npos) << text;
  EXPECT_NE(text.find("2005-" + wxDateTime::Now().Format("%Y").ToStdString()), std::string::npos) << text;
  EXPECT_EQ(text.find("%"), std::string::npos) << text;

  for (const char* link : {"https://www.quorvane.example", "HTTP://WWW.QUORVANE.EXAMPLE", "other.htm"}) {
    // The click is made by hand and sent to the page's handler, so it needs no link at a known
    // place on the page.
    wxHtmlLinkEvent clicked(box->page().GetId(), wxHtmlLinkInfo(link));
    clicked.SetEventObject(&box->page());
    box->page().GetEventHandler()->ProcessEvent(clicked);
  }
  // The upper-case link must be taken as a web link and still arrive with its case unchanged;
  // "other.htm" must not reach the launcher.
  EXPECT_EQ(opened.links, (std::vector<std::string>{"https://www.quorvane.example", "HTTP://WWW.QUORVANE.EXAMPLE"}));
  box.reset();
  Settle();
}

}  // namespace
}  // namespace kelo::orlan
