/*
 * Hooks wx file and folder dialogs as they go modal and works the GTK chooser widget behind them.
 * Enter only queues the answer; the queued call runs inside the dialog's modal loop, passes the
 * dialog to the test's function and cancels it if it is still modal. ViewOf and ClickConfirm share
 * one button check, so ConfirmOnceReady waits for the very state the click needs.
 */
#include "platform/ui/testing/desktop_chooser.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/uiaction.h>

#include <utility>

#include "platform/ui/testing/gui_test_support.h"

namespace kelo::ui::testing {
namespace {

GtkWidget* NativeChooser(wxDialog& chooser) {
  GtkWidget* widget = chooser.GetHandle();
  return widget && GTK_IS_FILE_CHOOSER(widget) && GTK_IS_DIALOG(widget) ? widget : nullptr;
}

// The button that answers the dialog with its acceptance, when it stands
// on the screen and takes a click.
GtkWidget* UsableConfirmButton(wxDialog& chooser) {
  GtkWidget* native = NativeChooser(chooser);
  GtkWidget* button = native ? gtk_dialog_get_widget_for_response(GTK_DIALOG(native), GTK_RESPONSE_ACCEPT) : nullptr;
  return button && gtk_widget_get_mapped(button) && gtk_widget_is_sensitive(button) ? button : nullptr;
}

}  // namespace

CChooserAnswer::CChooserAnswer(std::function<void(wxDialog&)> act) : act_(std::move(act)) { Register(); }

CChooserAnswer::~CChooserAnswer() { Unregister(); }

int CChooserAnswer::Enter(wxDialog* dialog) {
  // Without the first test the second Enter for one dialog would queue a second answer and count
  // it twice. wxID_NONE lets the dialog open; another value would become ShowModal's result.
  if (dialog == answering_ || (!dynamic_cast<wxDirDialog*>(dialog) && !dynamic_cast<wxFileDialog*>(dialog)))
    return wxID_NONE;
  answering_ = dialog;
  // Queued because the dialog is not yet shown here, and waiting in the hook would hold up its
  // opening.
  wxTheApp->CallAfter([this, dialog] {
    WaitUntil([&] { return dialog->IsShownOnScreen(); });
    Settle();
    ++answered_;
    act_(*dialog);
    if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
  });
  return wxID_NONE;
}

void CChooserAnswer::Exit(wxDialog* dialog) {
  if (dialog == answering_) answering_ = nullptr;
}

std::optional<ChooserView> ViewOf(wxDialog& chooser) {
  GtkWidget* native = NativeChooser(chooser);
  if (!native) return std::nullopt;
  ChooserView view;
  if (gchar* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(native))) {
    view.folder = folder;
    g_free(folder);
  }
  view.confirmable = UsableConfirmButton(chooser) != nullptr;
  return view;
}

bool ClickConfirm(wxDialog& chooser) {
  GtkWidget* button = UsableConfirmButton(chooser);
  GdkWindow* window = button ? gtk_widget_get_window(button) : nullptr;
  if (!window) return false;
  // The allocation is the button's place in the window it draws on.
  GtkAllocation place;
  gtk_widget_get_allocation(button, &place);
  gint left = 0;
  gint top = 0;
  gdk_window_get_origin(window, &left, &top);
  wxUIActionSimulator input;
  // Origin 100, place.x 300 and width 80 give 100 + 300 + 40 = 440, the button's middle.
  if (!input.MouseMove(left + place.x + place.width / 2, top + place.y + place.height / 2)) return false;
  Settle();
  const bool clicked = input.MouseClick();
  Settle();
  return clicked;
}

std::optional<ChooserView> ConfirmOnceReady(wxDialog& chooser, const std::string& picture) {
  constexpr int kReadyBound = 30000;
  std::optional<ChooserView> shown;
  WaitUntil([&] {
    shown = ViewOf(chooser);
    return shown && shown->folder && shown->confirmable;
  }, kReadyBound);
  ScreenshotOfTheDisplay(picture);
  // The click only starts the closing; returning while the dialog is modal would get it cancelled
  // by the hook.
  if (ClickConfirm(chooser)) WaitUntil([&] { return !chooser.IsModal(); }, kReadyBound);
  return shown;
}

}  // namespace kelo::ui::testing
