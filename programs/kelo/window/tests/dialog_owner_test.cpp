// The dialogs that the application core asks for while a dialog of the
// program holds the input (a wizard whose step needs a password, say) as
// the main window's dialog provider opens them: each stands over the
// dialog that asked, is its transient, and takes the keys the user types
// without a click first. The build's engines run on a profile of the
// test's own; a screenshot of each is kept in the build tree.
#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "kits/dialog_kit/dialog_ids.h"
#include "frame/dialogs/audit/dialog_data_request.h"
#include "frame/dialogs/dialog_user_list.h"
#include "programs/kelo/window/frame_dialog_provider.h"
#include "programs/kelo/window/tests/provider_fixture.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "platform/ui/testing/user_input.h"
#include "store/kelo_store_password.h"

namespace kelo::frame {

namespace {

using kelo::corelib::CKeloStorage;
using kelo::storage::smfSingleWriter;
using kelo::dialogs::CDialogDataRequest;
using kelo::dialogs::CDialogUserList;
using kelo::store::CKeloStoreFilePassWord;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;
using kelo::ui::testing::modal::CModalAnswer;

bool UnderAWindowManager() { return std::getenv("KELO_GUI_TEST_WM") != nullptr; }

// Whether the toolkit made `dialog` the transient of `owner`, which the
// window manager stacks and focuses it for.
bool IsTransientFor(wxWindow& dialog, wxWindow* owner) {
  GtkWindow* parent = gtk_window_get_transient_for(GTK_WINDOW(dialog.GetHandle()));
  return owner && parent == GTK_WINDOW(owner->GetHandle());
}

// A window manager may still be placing a new dialog when the first click
// comes, so the field is clicked until it has the keyboard.
bool ClickUntilFocused(wxWindow* field) {
  return WaitUntil([&] {
    if (wxWindow::FindFocus() == field) return true;
    kelo::ui::testing::ClickOn(field);
    return false;
  });
}

class DialogOwners : public testing::ProviderFixture {
 protected:
  // Runs `ask` from inside a modal dialog over the main window, as a
  // wizard's step runs it; the dialog that asked is `asking_`.
  void FromADialog(const std::function<void()>& ask) {
    wxDialog asking(window_, wxID_ANY, "Users", wxDefaultPosition, wxSize(500, 360));
    auto* field = new wxTextCtrl(&asking, wxID_ANY);
    asking_ = &asking;
    asking.CallAfter([&] {
      EXPECT_TRUE(WaitUntil([&] { return asking.IsShownOnScreen(); }));
      Settle();
      // The user clicks into the dialog, which then asks.
      EXPECT_TRUE(ClickUntilFocused(field));
      ask();
      asking.EndModal(wxID_CANCEL);
    });
    asking.ShowModal();
    asking_ = nullptr;
  }

  wxDialog* asking_ = nullptr;
};

// The password form that the security engine asks for: over the asking
// dialog, and what is typed at once goes into its open row.
TEST_F(DialogOwners, APasswordFormStandsOverTheDialogThatAskedAndTakesTheKeys) {
  using Form = CKeloStoreFilePassWord;
  Form form(Form::FORM_ENTER);
  ASSERT_TRUE(form.Create(smfSingleWriter) && form.SetDefaults(Form::FORM_ENTER) &&
              form.SetUserName("Morel, Claire"));
  // The rows' names, which the security engine's texts give in the program.
  for (const auto& [id, name] : {std::pair{Form::CAPTION, "Password entry"}, std::pair{Form::USER_NAME, "Name"},
                                 std::pair{Form::PASSWORD, "Password"}})
    ASSERT_TRUE(form.GetStorage().GetProperty(id, kelo::storage::sofNoCreate).SetName(name));
  bool shown = false;
  bool taken = false;
  FromADialog([&] {
    CModalAnswer<CDialogDataRequest> user([&](CDialogDataRequest& shown_form) {
      shown = true;
      EXPECT_EQ(shown_form.GetParent(), asking_);
      EXPECT_TRUE(IsTransientFor(shown_form, asking_));
      EXPECT_TRUE(Screenshot(&shown_form, "password-form-over-its-dialog"));
      if (!UnderAWindowManager()) {
        // Without a window manager no window gets the focus by itself.
        EXPECT_TRUE(kelo::ui::testing::ClickOn(shown_form.GetControl(kelo::dialogs::IDCANCEL)));
        return;
      }
      // The window manager gives the form the focus as it comes up, and
      // its password row is open, so the user types without a click.
      EXPECT_TRUE(WaitUntil([&] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && wxGetTopLevelParent(focus) == &shown_form;
      }, 10000)) << "the keys go elsewhere";
      EXPECT_TRUE(kelo::ui::testing::TypeText("Abc-123"));
      EXPECT_TRUE(kelo::ui::testing::PressKey(WXK_RETURN));
      EXPECT_TRUE(WaitUntil([&] { return !shown_form.IsModal(); }, 10000)) << "Enter did not end the form";
    });
    taken = provider_.ShowDataRequest(form.GetStorage(), 0);
  });
  EXPECT_TRUE(shown);
  if (UnderAWindowManager()) {
    EXPECT_TRUE(taken);
    EXPECT_EQ(std::string(form.GetPassword().GetString()), "Abc-123");
  }
}

// The log-on and the password change that a step asks for stand over the
// asking dialog too.
TEST_F(DialogOwners, TheLogOnAndThePasswordChangeStandOverTheDialogThatAsked) {
  const struct {
    const char* name;
    std::function<void(CFrameDialogProvider&)> ask;
  } cases[] = {
      {"log-on",
       [](CFrameDialogProvider& provider) {
         CComPtr<IDispatch> user;
         provider.ShowLogin(user);
       }},
      {"password-change", [](CFrameDialogProvider& provider) { provider.ShowPasswordChange(CKeloStorage()); }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    bool shown = false;
    FromADialog([&] {
      CModalAnswer<CDialogUserList> user([&](CDialogUserList& dialog) {
        shown = true;
        EXPECT_EQ(dialog.GetParent(), asking_);
        EXPECT_TRUE(IsTransientFor(dialog, asking_));
        EXPECT_TRUE(Screenshot(&dialog, std::string(each.name) + "-over-its-dialog"));
        EXPECT_TRUE(kelo::ui::testing::ClickOn(dialog.GetControl(kelo::dialogs::IDCANCEL)));
        EXPECT_TRUE(WaitUntil([&] { return !dialog.IsModal(); }));
      });
      each.ask(provider_);
    });
    EXPECT_TRUE(shown);
  }
}

}  // namespace

}  // namespace kelo::frame
