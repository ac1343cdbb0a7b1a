/*
 * Builds a dialog around an HTML page: about.htm is loaded from the resource archive if that file
 * exists, and a generated block with version, year and home page is appended to it. The page is
 * then measured and the dialog fitted around it. Clicks on links come back to the dialog, which
 * hands web links to xdg-open and leaves the rest to the HTML window.
 */
#include "programs/orlan/window/about_box.h"

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/htmlfilt.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/sstream.h>
#include <wx/statline.h>

#include <filesystem>
#include <memory>

#include "kits/companion/launcher/program_launcher.h"
#include "platform/ui/child_window.h"

namespace kelo::orlan {

namespace {

// The about page is HTML. The system's MIME database may type ".htm" as
// "application/xhtml+xml" (Debian's does), which the toolkit's own HTML
// filter does not take; its fallback would show the page's source.
class XhtmlPageFilter : public wxHtmlFilter {
 public:
  // Only the start of the type is compared, in lower case, so a type followed by parameters such
  // as a charset is taken too.
  bool CanRead(const wxFSFile& file) const override {
    return file.GetMimeType().Lower().StartsWith("application/xhtml+xml");
  }
  // Decodes the page as UTF-8, whatever charset it declares itself; a file without a stream gives
  // an empty page.
  wxString ReadFile(const wxFSFile& file) const override {
    wxInputStream* stream = file.GetStream();
    if (stream == nullptr) return {};
    wxString text;
    wxStringOutputStream page(&text, wxConvUTF8);
    stream->Read(page);
    return text;
  }
};

// The toolkit keeps its page filters for the run and deletes them at its end.
void AddPageFilterOnce() {
  // The initialiser of a static local runs once, so opening the box again adds no second filter.
  // release() gives up ownership because the toolkit does the deleting.
  static const bool added = [] {
    wxHtmlWindow::AddFilter(std::make_unique<XhtmlPageFilter>().release());
    return true;
  }();
  static_cast<void>(added);
}

// The search goes on behind the inserted value, so a value that contains the placeholder cannot
// loop: after "%YEAR%" becomes "2026", it resumes 4 characters past the match. The placeholder
// must not be empty, as an empty one matches everywhere.
void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

}  // namespace

// Only the word is translated, through the catalog active at the time of the call; without one the
// result is "Version 1.10.19".
std::string VersionText() { return _("Version").ToStdString(wxConvUTF8) + " " + kProgramVersion; }

std::string AboutBlock(const std::string& home_page, const std::string& year) {
  std::string block =
      "<table cellspacing=\"0\" cellpadding=\"0\" width=\"100%\"><tr><td width=\"5%\" bgcolor=\"#FFFFFF\"></td>"
      "<td width=\"35%\" bgcolor=\"#FFFFFF\"><font size=\"-1\"><b>%APPVER%</b><p><b>&copy; Quorvane 2005-%YEAR%"
      "</b></p></font></td></tr></table><table cellspacing=\"0\" cellpadding=\"0\" width=\"100%\"><tr>"
      "<td width=\"5%\" bgcolor=\"#FFFFFF\"></td><td width=\"35%\" bgcolor=\"#FFFFFF\"><font size=\"-1\">"
      "<a href=\"%HOME%\">%HOME%</a><p><b></b></p></font></td></tr></table>";
  ReplaceAll(block, "%APPVER%", VersionText());
  ReplaceAll(block, "%YEAR%", year);
  // Fills two places, the link's target and its visible text.
  ReplaceAll(block, "%HOME%", home_page);
  return block;
}

bool IsWebLink(const std::string& link) {
  const wxString upper = wxString::FromUTF8(link).Upper();
  return upper.StartsWith("HTTP://") || upper.StartsWith("HTTPS://");
}

AboutBox::AboutBox(wxWindow* parent, const std::string& resource_archive, const std::string& home_page)
    : wxDialog(parent, wxID_ANY, _("Information on KeloAssign plus - sterile goods management"), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog") {
  SetBackgroundColour(*wxWHITE);
  // With scrollbars switched off, content larger than the window could not be reached, so the size
  // given here is only a start and is replaced by the measured one below.
  page_ = kelo::ui::MakeChildWindow<wxHtmlWindow>(this, wxID_ANY, wxDefaultPosition, wxSize(380, 160),
                                                  wxHW_SCROLLBAR_NEVER, "htmlWindow");
  // With an error code, exists() reports a path it cannot examine as false instead of throwing;
  // the box then shows the generated block alone.
  std::error_code missing;
  if (!resource_archive.empty() && std::filesystem::exists(resource_archive, missing)) {
    const wxString about = wxFileSystem::FileNameToURL(wxString::FromUTF8(resource_archive)) + "#zip:about.htm";
    // The program registers an archive handler at its start; this covers a box opened where none
    // has been added.
    if (!wxFileSystem::HasHandlerForPath(about)) wxFileSystem::AddHandler(new wxArchiveFSHandler);
    // Has to come before LoadPage, which picks the filter while it reads the page.
    AddPageFilterOnce();
    page_->LoadPage(about);
  }
  // LoadPage replaces the content, so the block can only be added after it.
  page_->AppendToPage(wxString::FromUTF8(AboutBlock(home_page, wxDateTime::Now().Format("%Y").ToStdString())));
  wxHtmlContainerCell* content = page_->GetInternalRepresentation();
  if (content != nullptr) page_->SetSize(content->GetWidth(), content->GetHeight());
  // The sizer works from minimum sizes, so the measured size is stored as one before
  // SetSizerAndFit computes the dialog's size.
  page_->SetMinSize(page_->GetSize());
  auto* layout = new wxBoxSizer(wxVERTICAL);
  layout->Add(page_, 1, wxALL, 10);
  layout->Add(kelo::ui::MakeChildWindow<wxStaticLine>(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                      wxLI_HORIZONTAL, "staticLine"),
              0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* ok = kelo::ui::MakeChildWindow<wxButton>(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0,
                                                 wxDefaultValidator, "button");
  ok->SetDefault();
  layout->Add(ok, 0, wxALL | wxALIGN_RIGHT, 15);
  SetSizerAndFit(layout);
  Bind(wxEVT_HTML_LINK_CLICKED, &AboutBox::OnLinkClicked, this);
}

void AboutBox::OnLinkClicked(wxHtmlLinkEvent& event) {
  const std::string link = event.GetLinkInfo().GetHref().ToStdString(wxConvUTF8);
  if (!IsWebLink(link)) {
    // Skipping leaves the event unhandled, and the HTML window then follows the link itself.
    event.Skip();
    return;
  }
  // A web link counts as handled even if the start fails, so the page is not replaced and the user
  // only gets the warning.
  if (!kelo::app::CurrentProgramLauncher().StartCompanion("xdg-open", {link})) {
    wxLogWarning(_("The browser could not be started."));
  }
}

}  // namespace kelo::orlan
