// The audit entry dialog over the real audit-trail engine and an audit file
// of the test's own: it shows the entries, steps through them, and writes a
// remark only to an entry without one and only for a user who holds the
// right. Screenshots go into the build tree.
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "engines/protocol/engine_protocol_interfaces.h"
#include "engines/protocol/protocol_ids.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/dialogs/audit/dialog_audit_details.h"
#include "frame/dialogs/audit/dialog_data_request.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "frame/dialogs/testing/property_view_input.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/gui_test_support.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_protocols.h"

using kelo::store::CKeloStoreFilePassWord;

using kelo::store::CKeloStoreProtocol;

using kelo::protocol::IEngineProtocol;
using kelo::protocol::IID_IEngineProtocol;

namespace {

using namespace kelo::dialogs;
using kelo::ui::testing::modal::Press;
using kelo::ui::testing::modal::WhenShown;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::views::IGuiPropertyView2;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

class AuditDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kelo::app::CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(u"Quorvane.Kelo.Engine.Protocol", &clsid), S_OK);
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IEngineProtocol, reinterpret_cast<void**>(&protocol_)),
              S_OK);
    ASSERT_EQ(protocol_->BootUp(), S_OK);
    ASSERT_EQ(protocol_->Open(CComVariant((profile_.root() / "audit.vpl").c_str())), S_OK);
    session_->name = "Ann Reviewer";
    session_->audit_type = "Devices";
    session_->audit_action = "Modified";
    for (const char* object : {kelo::protocol::kObjectDevices, kelo::protocol::kObjectOptions}) {
      CComPtr<IDispatch> entry;
      ASSERT_EQ(protocol_->Add(session_.Get(), CComBSTR(object), 5, CComVariant(), CComVariant(), &entry), S_OK);
    }
  }
  void TearDown() override {
    Settle();
    if (protocol_) {
      protocol_->Close();
      protocol_->ShutDown();
    }
    protocol_ = nullptr;
    kelo::app::CResourceLibrary::GetInstance().Unload();
  }

  AuditDetailsServices Services() {
    AuditDetailsServices services;
    services.protocol = protocol_;
    services.holds_right = [this](bool ask) {
      asked_ += ask ? 1 : 0;
      if (ask && grant_on_ask_) holds_ = true;
      return holds_;
    };
    services.session = [this] { return CComPtr<IDispatch>(session_.Get()); };
    return services;
  }

  CKeloStoreProtocol Entry(ULONG index) {
    CComPtr<IDispatch> entry;
    protocol_->GetEntry(index, &entry);
    return CKeloStoreProtocol(CKeloStorage(entry.Get()));
  }

  static std::string Shown(CDialogAuditDetails& d, int id) {
    if (auto* edit = dynamic_cast<wxTextCtrl*>(d.GetControl(id))) return edit->GetValue().utf8_string();
    return static_cast<wxStaticText*>(d.GetControl(id))->GetLabel().utf8_string();
  }

  kelo::app::testing::TemporaryProfile profile_;
  CComPtr<IEngineProtocol> protocol_;
  CComPtr<kelo::app::testing::FakeUserSession> session_ = MakeComObject<kelo::app::testing::FakeUserSession>();
  bool holds_ = false;
  bool grant_on_ask_ = false;
  int asked_ = 0;
};

TEST_F(AuditDialogs, TheEntriesAreShownOneByOneAndAGrantedUserAddsARemarkOnce) {
  std::string date, action, description;
  {
    // Held open, an entry's storage could not be opened again.
    const CKeloStoreProtocol first = Entry(0);
    ASSERT_TRUE(CKeloStoreProtocol::IsKindOf(first.GetStorage()));
    date = first.GetDateText().str();
    action = first.GetAction().str();
    description = first.GetDescription().str();
  }
  grant_on_ask_ = true;
  CDialogAuditDetails dialog(Services());
  WhenShown<CDialogAuditDetails>([&](CDialogAuditDetails& d) {
    EXPECT_EQ(d.GetCount(), 2u);
    EXPECT_EQ(Shown(d, CDialogAuditDetails::kIdDate), date);
    EXPECT_EQ(Shown(d, CDialogAuditDetails::kIdAction), "Devices - " + action);
    EXPECT_EQ(Shown(d, CDialogAuditDetails::kIdDescription), description);
    wxTextCtrl* remark = static_cast<wxTextCtrl*>(d.GetControl(CDialogAuditDetails::kIdRemark));
    // Without the right the remark cannot be typed; the log-in gives it.
    EXPECT_FALSE(remark->IsEditable());
    EXPECT_TRUE(d.GetControl(CDialogAuditDetails::kIdLogIn)->IsEnabled());
    EXPECT_TRUE(Press(&d, CDialogAuditDetails::kIdLogIn));
    EXPECT_EQ(asked_, 1);
    EXPECT_TRUE(remark->IsEditable());
    EXPECT_FALSE(d.GetControl(CDialogAuditDetails::kIdLogIn)->IsEnabled());
    remark->SetValue("Checked with the operator");
    EXPECT_TRUE(Screenshot(&d, "audit-entry"));
    // Previous on the first entry stays there but writes the remark.
    EXPECT_TRUE(Press(&d, CDialogAuditDetails::kIdPrevious));
    EXPECT_EQ(d.index, 0u);
    EXPECT_FALSE(remark->IsEditable()) << "a stored remark is not edited again";
    EXPECT_NE(Shown(d, CDialogAuditDetails::kIdRemark).find("Ann Reviewer"), std::string::npos);
    EXPECT_TRUE(Press(&d, CDialogAuditDetails::kIdNext));
    EXPECT_EQ(d.index, 1u);
    EXPECT_TRUE(remark->IsEditable());
    EXPECT_TRUE(Press(&d, CDialogAuditDetails::kIdNext));
    EXPECT_EQ(d.index, 1u) << "the last entry stays";
    EXPECT_TRUE(Press(&d, IDOK));
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(Entry(0).GetComments().str(), "Checked with the operator");
  EXPECT_EQ(Entry(0).GetRemark().str(), "Ann Reviewer");
  EXPECT_TRUE(Entry(1).GetComments().IsEmpty());
}

TEST_F(AuditDialogs, NoRemarkIsWrittenWithoutTheRightOverAnotherOrOnCancel) {
  ASSERT_EQ(protocol_->SetRemark(session_.Get(), CComPtr<IDispatch>(Entry(0).GetStorage().GetDispatch()).Get(),
                                 CComBSTR("first word")),
            S_OK);
  struct Case {
    const char* name;
    ULONG index;
    bool holds;
    int button;
  };
  const Case cases[] = {{"without the right", 1, false, IDOK},
                        {"over another remark", 0, true, IDOK},
                        {"cancelled", 1, true, IDCANCEL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    holds_ = c.holds;
    CDialogAuditDetails dialog(Services());
    dialog.index = c.index;
    WhenShown<CDialogAuditDetails>([&](CDialogAuditDetails& d) {
      // Typed as if the edit let it, which it does not.
      static_cast<wxTextCtrl*>(d.GetControl(CDialogAuditDetails::kIdRemark))->ChangeValue("overwritten");
      EXPECT_TRUE(Press(&d, c.button));
    });
    dialog.DoModal();
  }
  EXPECT_EQ(Entry(0).GetComments().str(), "first word");
  EXPECT_TRUE(Entry(1).GetComments().IsEmpty());
}

TEST_F(AuditDialogs, ARemarkThatCannotBeWrittenIsReportedAndTheDialogStaysOnTheEntry) {
  holds_ = true;
  kelo::ui::testing::CAnsweringDialogs boxes;
  kelo::ui::SetDialogProvider(&boxes);
  CDialogAuditDetails dialog(Services());
  WhenShown<CDialogAuditDetails>([&](CDialogAuditDetails& d) {
    static_cast<wxTextCtrl*>(d.GetControl(CDialogAuditDetails::kIdRemark))->SetValue(wxString::FromUTF8("OK \xE2\x9C\x93"));
    EXPECT_TRUE(Press(&d, CDialogAuditDetails::kIdNext));
    EXPECT_EQ(d.index, 0u);
    EXPECT_TRUE(Press(&d, IDOK));
    Settle();
    EXPECT_TRUE(d.IsShown());
    EXPECT_EQ(boxes.texts.size(), 2u);
    EXPECT_TRUE(Press(&d, IDCANCEL));
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  kelo::ui::SetDialogProvider(nullptr);
  EXPECT_TRUE(Entry(0).GetComments().IsEmpty());
}

TEST_F(AuditDialogs, WithoutTheAuditTrailTheTextsStayEmptyAndNothingIsStored) {
  CDialogAuditDetails dialog(AuditDetailsServices{});
  WhenShown<CDialogAuditDetails>([&](CDialogAuditDetails& d) {
    EXPECT_EQ(d.GetCount(), 0u);
    EXPECT_TRUE(Shown(d, CDialogAuditDetails::kIdDate).empty());
    EXPECT_TRUE(Press(&d, CDialogAuditDetails::kIdNext));
    EXPECT_TRUE(Press(&d, IDOK));
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

// The data request over the real property view: the waiting time counts
// down on the OK button, which then takes its text back; without one OK
// can be pressed at once.
TEST_F(AuditDialogs, TheDataRequestHoldsOkBackForItsWaitingTimeAndCommitsTheForm) {
  CKeloStorage form = CKeloStorage::CreateTemporary(1);
  CKeloProperty password = form.CreateProperty(4);
  password.SetName("Password");
  password.SetControl(2);
  password.SetType(0x10000);
  password.SetDisplay(4);
  struct Case {
    ULONG wait;
  };
  for (const Case& c : {Case{0}, Case{2}}) {
    SCOPED_TRACE(c.wait);
    CDialogDataRequest dialog;
    dialog.SetStorage(form);
    dialog.SetWaitTime(c.wait);
    WhenShown<CDialogDataRequest>([&](CDialogDataRequest& d) {
      wxWindow* ok = d.GetControl(IDOK);
      EXPECT_TRUE(d.GetEmbedded(CDialogDataRequest::kIdView)) << "the property view is installed";
      if (c.wait == 0) {
        EXPECT_TRUE(ok->IsEnabled());
        EXPECT_TRUE(Screenshot(&d, "data-request"));
      } else {
        EXPECT_FALSE(ok->IsEnabled());
        EXPECT_EQ(ok->GetLabel(), "2");
        EXPECT_FALSE(Press(&d, IDOK)) << "held back";
        EXPECT_TRUE(kelo::ui::testing::WaitUntil([&] { return ok->GetLabel() == "1"; }));
        EXPECT_TRUE(kelo::ui::testing::WaitUntil([&] { return ok->IsEnabled(); }));
        EXPECT_EQ(ok->GetLabel(), "OK");
      }
      EXPECT_TRUE(Press(&d, IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
  }
}

// Whether the keyboard is in a row's open text editor of the view.
bool KeyboardInEditor(wxWindow* view) {
  wxWindow* focus = wxWindow::FindFocus();
  if (!dynamic_cast<wxTextCtrl*>(focus) || !focus->IsShown()) return false;
  for (wxWindow* up = focus; up; up = up->GetParent())
    if (up == view) return true;
  return false;
}

// A form that sets a password, as the security engine asks for one, typed
// into through the toolkit: OK is refused while the new password is empty
// or its repetition is empty or differs, with a box that says why, and the
// row to fill gets the keyboard. A click on the description below the rows
// leaves the keyboard with the rows, so the Enter typed next is theirs and
// not the default button's.
TEST_F(AuditDialogs, APasswordFormIsNotTakenWithAnEmptyOrUnrepeatedPassword) {
  using kelo::dialogs::view_input::FocusedProperty;
  using kelo::dialogs::view_input::TypeIntoRow;
  using kelo::ui::testing::ClickOn;
  using kelo::ui::testing::PressKey;
  using kelo::ui::testing::WaitUntil;
  using Form = CKeloStoreFilePassWord;
  struct Case {
    const char* name;
    std::string typed;     // into the new password's row, with Enter
    std::string repeated;  // into the repetition's row, with Enter, which ends the form as OK does; else OK is clicked
    ULONG refused_row;     // the row that gets the keyboard; 0 when the form is taken
    const char* reason;    // the box's text; none when the form is taken
  };
  const Case cases[] = {
      {"nothing typed", "", "", Form::NEW_PASSWORD, "The password must not be empty."},
      {"a different repetition", "Abc-123", "Abc-124", Form::REPETITION,
       "The password and the repeated password differ."},
      {"not repeated", "Abc-123", "", Form::REPETITION, "Type the password a second time, to confirm it."},
      {"typed and repeated", "Abc-123", "Abc-123", 0, nullptr},
  };
  kelo::ui::testing::CAnsweringDialogs boxes;
  kelo::ui::SetDialogProvider(&boxes);
  struct Provided {
    ~Provided() { kelo::ui::SetDialogProvider(nullptr); }
  } provided;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.texts.clear();
    boxes.icons.clear();
    Form form(Form::FORM_SET_TEMPORARY);
    ASSERT_TRUE(form.Create(smfSingleWriter) && form.SetDefaults(Form::FORM_SET_TEMPORARY) &&
                form.SetUserName("Morel, Claire") && form.SetHint("At least 6 characters"));
    // The rows' names, which the security engine's texts give in the program.
    for (const auto& [id, name] : {std::pair{Form::CAPTION, "Password entry"}, std::pair{Form::USER_NAME, "Name"},
                                   std::pair{Form::NEW_PASSWORD, "Temporary password"},
                                   std::pair{Form::REPETITION, "Repetition"}})
      ASSERT_TRUE(form.GetStorage().GetProperty(id, sofNoCreate).SetName(name));
    CDialogDataRequest dialog;
    dialog.SetStorage(form.GetStorage());
    WhenShown<CDialogDataRequest>([&](CDialogDataRequest& d) {
      kelo::ui::CViewControlHost* host = d.GetEmbedded(CDialogDataRequest::kIdView);
      ASSERT_TRUE(host);
      wxWindow* rows = host->GetWindow();
      IGuiPropertyView2* view = host->Query<IGuiPropertyView2>();
      const char* storage_class = Form::GetClassId();
      // The form opens with the new password's editor ready for typing.
      ASSERT_TRUE(WaitUntil([&] { return KeyboardInEditor(rows); }));
      // The description pane is at the bottom of the view.
      ASSERT_TRUE(ClickOn(rows, wxPoint(20, rows->GetClientSize().y - 10)));
      ASSERT_TRUE(PressKey(WXK_RETURN));
      Settle();
      ASSERT_TRUE(d.IsModal()) << "the Enter after a click on the description closed the form";
      if (!c.typed.empty()) {
        ASSERT_TRUE(TypeIntoRow(rows, view, storage_class, Form::NEW_PASSWORD, c.typed) && PressKey(WXK_RETURN));
      }
      if (!c.repeated.empty()) {
        ASSERT_TRUE(TypeIntoRow(rows, view, storage_class, Form::REPETITION, c.repeated) && PressKey(WXK_RETURN));
      }
      if (c.repeated.empty()) ASSERT_TRUE(ClickOn(d.GetControl(IDOK)));
      if (c.refused_row == 0) {
        EXPECT_TRUE(WaitUntil([&] { return !d.IsModal(); })) << "refused";
        EXPECT_TRUE(boxes.texts.empty());
        return;
      }
      Settle();
      ASSERT_TRUE(d.IsModal()) << "taken";
      EXPECT_EQ(boxes.texts, std::vector<std::string>{c.reason});
      EXPECT_EQ(boxes.icons, std::vector<UINT>{kelo::ui::MB_ICONWARNING});
      EXPECT_EQ(FocusedProperty(view).GetId(), c.refused_row);
      // The row's editor has the keyboard: what is typed next goes there.
      EXPECT_TRUE(WaitUntil([&] { return KeyboardInEditor(rows); }));
      EXPECT_TRUE(Screenshot(&d, "password-form-refused"));
      EXPECT_TRUE(Press(&d, IDCANCEL));
    });
    EXPECT_EQ(dialog.DoModal(), c.refused_row == 0 ? IDOK : IDCANCEL);
    if (c.refused_row == 0) {
      EXPECT_EQ(std::string(form.GetNewPassword()), c.typed);
    }
  }
}

}  // namespace
