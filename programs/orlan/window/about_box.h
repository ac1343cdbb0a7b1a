// The about box: the installation's about page when its resource archive
// has one, then the version and the maker's notice; web links (either
// scheme, any letter case) open in the desktop's browser, others stay in
// the box.
#pragma once

#include <wx/dialog.h>

#include <string>

class wxHtmlLinkEvent;
class wxHtmlWindow;

namespace kelo::orlan {

inline constexpr char kProgramVersion[] = "1.10.19";

std::string VersionText();
// The generated block with "%APPVER%" and "%YEAR%" filled in.
std::string AboutBlock(const std::string& home_page, const std::string& year);
bool IsWebLink(const std::string& link);

class AboutBox : public wxDialog {
 public:
  // An empty archive path: the generated block alone.
  AboutBox(wxWindow* parent, const std::string& resource_archive, const std::string& home_page);

  wxHtmlWindow& page() { return *page_; }

 private:
  void OnLinkClicked(wxHtmlLinkEvent& event);

  wxHtmlWindow* page_ = nullptr;
};

}  // namespace kelo::orlan
