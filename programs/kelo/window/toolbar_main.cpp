#include "programs/kelo/window/toolbar_main.h"

#include <wx/artprov.h>
#include <wx/frame.h>
#include <wx/toolbar.h>

#include "frame/app/kelo_app.h"
#include "kits/companion/printing/window_text.h"
#include "frame/menus/wx_menu.h"

namespace kelo::frame {
namespace {

// The pictures of the buttons, in their order: the desktop's own. The
// remote support shows a remote screen: the desktop's help picture is a
// page with a red mark, which, greyed while no support tool is at hand,
// reads as a PDF document.
const wxArtID kButtonArt[] = {wxART_FILE_OPEN, wxART_FILE_SAVE,       wxART_CUT,         wxART_COPY,
                              wxART_PASTE,     wxART_PRINT,           wxART_EXECUTABLE_FILE, wxART_INFORMATION,
                              kRemoteSupportPicture, wxART_LIST_VIEW};
constexpr int kImageSize = 22;

// A command's string in the language: the status bar's help, a line feed
// and the tool tip.
struct CommandHelp {
  wxString tip;
  wxString status;
};

CommandHelp HelpOf(UINT command) {
  CString text;
  text.LoadString(command);
  kelo::app::CKeloApp::ReplaceOem(text);
  const wxString both = kelo::app::ToWx(text);
  return {both.AfterFirst('\n'), both.BeforeFirst('\n')};
}

}  // namespace

bool CToolbarMain::Create(wxFrame* frame) {
  wxToolBar* bar = frame->CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
  if (bar == nullptr) return false;
  bar->SetToolBitmapSize(wxSize(kImageSize, kImageSize));
  std::size_t picture = 0;
  for (UINT command : kToolbarMainButtons) {
    if (command == 0) {
      bar->AddSeparator();
      continue;
    }
    wxBitmap bitmap = wxArtProvider::GetBitmap(kButtonArt[picture++], wxART_TOOLBAR, wxSize(kImageSize, kImageSize));
    // A desktop without the picture still gets the button.
    if (!bitmap.IsOk()) bitmap = wxBitmap(kImageSize, kImageSize);
    const CommandHelp help = HelpOf(command);
    wxToolBarToolBase* tool = bar->AddTool(kelo::menus::ToWindowId(command), wxString(), bitmap, help.tip);
    if (tool == nullptr) return false;
    tool->SetLongHelp(help.status);
  }
  return bar->Realize();
}

}  // namespace kelo::frame
