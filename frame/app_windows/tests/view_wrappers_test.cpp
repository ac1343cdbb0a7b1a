// The view-control wrappers against the registered controls, hosted in a
// frame under a virtual display: every wrapper creates its control by
// class id and reaches each member it offers; the property view's
// extension binds read-only unless the working set grants writing.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "platform/contracts/view_ids.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app_windows/view_wrappers/himetric.h"
#include "frame/app_windows/view_wrappers/message_view_ext.h"
#include "frame/app_windows/view_wrappers/property_view_ext.h"
#include "frame/app_windows/view_wrappers/view_wrappers.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::app {

using kelo::views::IGuiPropertyView2;
using kelo::views::pvmListen;
using kelo::views::pvmReadOnly;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::ui::testing::Settle;

// Gives each test its own parent frame and temporary profile. The wrappers are locals of the test
// bodies, so they are gone before TearDown destroys the frame that hosted their controls.
class ViewWrappers : public ::testing::Test {
 protected:
  void SetUp() override { frame_ = new wxFrame(nullptr, wxID_ANY, "view wrappers", wxDefaultPosition, wxSize(480, 320)); }
  // Destroying a top-level wxWidgets window defers the deletion to the event loop, so Settle
  // follows while the fixture still exists.
  void TearDown() override {
    frame_->Destroy();
    Settle();
  }

  // As a member, the profile is constructed before SetUp runs and outlives the frame, so it covers
  // everything a test does.
  kelo::app::testing::TemporaryProfile profile_;
  wxFrame* frame_ = nullptr;
};

// The controls that come from outside the system's modules.
bool IsOutsideControl(const ViewWrapperTraits& traits) {
  // Compares addresses, so it recognises the table's own rows and would not match a copy of one.
  return &traits == &kRawDataViewTraits || &traits == &kScriptListViewTraits || &traits == &kScriptViewTraits;
}

// The one member a wrapper offers that its control does not dispatch: the
// list view has no member 3, so a call to it reports DISP_E_MEMBERNOTFOUND
// from the control.
bool IsKnownGap(const ViewWrapperTraits& traits, DISPID id) {
  // The row is checked as well as the id because ids belong to one control: the device view also
  // has a member 3, and that one must answer.
  return &traits == &kFileListViewTraits && id == 3;
}

// Walks the whole table, so a row added to AllViewWrapperTraits is covered without a change here.
// The traces name the wrapper and the member id, since the same ids recur in many rows.
TEST_F(ViewWrappers, EachWrapperCreatesItsControlByClassIdAndReachesEveryMemberItOffers) {
  for (const ViewWrapperTraits* traits : AllViewWrapperTraits()) {
    SCOPED_TRACE(traits->name);
    CGuiViewWrapper wrapper(*traits);
    const HRESULT created = wrapper.Create(frame_, 300);
    if (IsOutsideControl(*traits)) {
      // Not installed: the page stays empty and calls fail plainly.
      EXPECT_TRUE(FAILED(created));
      EXPECT_FALSE(wrapper.IsCreated());
      CComVariant value;
      // Enabled is in every row, so the call passes the Offers check and gets as far as the
      // missing control. That is why the answer is E_UNEXPECTED and not DISP_E_MEMBERNOTFOUND.
      EXPECT_EQ(wrapper.GetProperty(kDispIdEnabled, &value), E_UNEXPECTED);
      continue;
    }
    // A failed assertion here ends the whole test, not just this row, so later rows go unchecked.
    ASSERT_EQ(created, S_OK);
    ASSERT_NE(wrapper.GetWindow(), nullptr);
    for (const ViewMember& member : traits->members) {
      SCOPED_TRACE(member.id);
      if (IsKnownGap(*traits, member.id)) continue;
      if (member.kinds & DISPATCH_PROPERTYGET) {
        CComVariant value;
        EXPECT_EQ(wrapper.GetProperty(member.id, &value), S_OK);
        // Writing back the value just read gives the control a type and value it produced itself,
        // so no row needs test data of its own.
        if (member.kinds & DISPATCH_PROPERTYPUT) {
          EXPECT_EQ(wrapper.SetProperty(member.id, value), S_OK);
        }
      } else {
        // Called without its arguments a method may refuse them, but the
        // control must know it.
        CComVariant result;
        EXPECT_NE(wrapper.CallMethod(member.id, {}, &result), DISP_E_MEMBERNOTFOUND);
      }
    }
    // A member the wrapper does not offer never reaches the control.
    EXPECT_EQ(wrapper.Invoke(12345, DISPATCH_METHOD, {}, nullptr), DISP_E_MEMBERNOTFOUND);
    // The window member is offered for reading alone, so the put is turned down by the wrapper's
    // check of the call kind, although the id itself is known.
    if (wrapper.Offers(kDispIdWindow, DISPATCH_PROPERTYGET)) {
      EXPECT_EQ(wrapper.SetProperty(kDispIdWindow, CComVariant(0)), DISP_E_MEMBERNOTFOUND);
    }
    wrapper.Destroy();
  }
}

// No control is created here: class ids come from the table row, so they can be asked for before
// Create. The two extensions inherit the id of the wrapper they derive from.
TEST_F(ViewWrappers, TheNamedWrappersKnowTheirClassIds) {
  EXPECT_EQ(CGuiChartView::GetClassId(), kelo::views::CLSID_ComGuiChartView);
  EXPECT_EQ(CGuiDeviceView::GetClassId(), kelo::views::CLSID_ComGuiDeviceView);
  EXPECT_EQ(CGuiRawDataView::GetClassId(), kelo::views::CLSID_ComGuiRawDataView);
  EXPECT_EQ(std::string(CGuiScriptView().GetClsidString()), "{2A78DE7A-03B9-4320-AC0B-0DFEAA7023B2}");
  EXPECT_EQ(std::string(CGuiPropertyViewExt().GetClsidString()), "{4384AB39-780C-4060-92BE-07066577B1BE}");
  EXPECT_EQ(std::string(CGuiMessageViewExt().GetClsidString()), "{3C69373F-D1FE-4C56-94CE-433DD185FA05}");
}

TEST_F(ViewWrappers, TheDeviceViewModeIsReadAndWrittenThroughItsWrapper) {
  CGuiDeviceView view;
  ASSERT_EQ(view.Create(frame_, 300), S_OK);
  for (ULONG mode : {CGuiDeviceView::kModeIcons, CGuiDeviceView::kModeReport}) {
    ASSERT_EQ(view.SetMode(mode), S_OK);
    // GetMode writes its argument only on success, so the odd starting value exposes a read that
    // never stored anything.
    ULONG read = 99;
    ASSERT_EQ(view.GetMode(&read), S_OK);
    EXPECT_EQ(read, mode);
  }
}

// The first wrapper is never created. Its calls end in E_UNEXPECTED, SafeInvoke turns that into an
// empty variant, and the typed members turn the empty variant into 0 or an empty string.
TEST_F(ViewWrappers, APropertyViewCallThatFailsAnswersZeroOrEmpty) {
  CGuiPropertyView missing;
  EXPECT_EQ(missing.GetMode(), 0u);
  EXPECT_EQ(missing.GetNumber(kDispIdBorderVisible), 0u);
  EXPECT_TRUE(missing.GetCaption().IsEmpty());
  missing.SetMode(3);  // nothing to call, nothing raised

  CGuiPropertyView view;
  ASSERT_EQ(view.Create(frame_, 300), S_OK);
  view.SetMode(pvmListen | pvmReadOnly);
  EXPECT_EQ(view.GetMode(), ULONG{pvmListen | pvmReadOnly});
  // The control refuses the text member without its argument.
  EXPECT_TRUE(view.GetText().IsEmpty());
}

// A working set whose permission the test flips directly. The view asks IsWritable anew in Bind
// and UpdateReadOnly and is not told of a change, so each flip must be followed by one of those
// calls.
class WorkingSet : public IViewWorkingSet {
 public:
  CKeloStorage GetStorage() const override { return storage_; }
  bool IsWritable() const override { return writable_; }

  CKeloStorage storage_ = CKeloStorage::CreateTemporary(1);
  bool writable_ = false;
};

// Reads the mode from the control itself, so it can be compared with the wrapper's stored mode.
// The view must be created, because the queried interface is used without a null check.
ULONG ControlMode(const CGuiPropertyViewExt& view) {
  ULONG mode = 0;
  EXPECT_EQ(view.Query<IGuiPropertyView2>()->GetMode(&mode), S_OK);
  return mode;
}

// The default stored mode is 9 and the read-only bit is 2. Bind without permission sends 9 | 2 =
// 11 but leaves 9 stored. Granting clears the bit in both places, and denying through
// UpdateReadOnly sets it in both, so the stored mode becomes 11 as well.
TEST_F(ViewWrappers, AWorkingSetThatDeniesWritingBindsReadOnlyUntilWritingIsGranted) {
  CGuiPropertyViewExt view;
  ASSERT_EQ(view.Create(frame_, 300), S_OK);
  CManagedObjectPtr<WorkingSet> working_set(new WorkingSet);
  view.SetWorkingSet(working_set.Get());
  EXPECT_EQ(view.GetStorage().GetDispatch(), working_set->storage_.GetDispatch());

  ASSERT_TRUE(view.Bind());
  EXPECT_EQ(ControlMode(view), 11u);
  EXPECT_EQ(view.GetStoredMode(), 9u);

  working_set->writable_ = true;
  view.UpdateReadOnly();
  EXPECT_EQ(ControlMode(view), 9u);
  EXPECT_EQ(view.GetStoredMode(), 9u);

  working_set->writable_ = false;
  view.UpdateReadOnly();
  EXPECT_EQ(ControlMode(view), 11u);
  EXPECT_EQ(view.GetStoredMode(), 11u);

  EXPECT_TRUE(view.Commit());
  EXPECT_FALSE(view.IsDirty());
  // Detach takes the storage away from the control, while clearing the working set only changes
  // what the wrapper would bind next. Neither does the other's work.
  view.Detach();
  view.SetWorkingSet(nullptr);
  EXPECT_FALSE(view.GetStorage().IsValid());
}

// Neither view is created, so the interface query finds nothing and every operation takes its
// early exit.
TEST_F(ViewWrappers, TheExtensionsDoNothingOnAControlWithoutTheirInterface) {
  CGuiPropertyViewExt property_view;
  EXPECT_FALSE(property_view.Bind());
  EXPECT_FALSE(property_view.IsValid());
  EXPECT_FALSE(property_view.Commit());
  EXPECT_FALSE(property_view.Revert());
  EXPECT_FALSE(property_view.Persist());
  EXPECT_FALSE(property_view.Refresh());
  EXPECT_FALSE(property_view.IsDirty());
  EXPECT_FALSE(property_view.SetAccessory("text", 1, 2));
  EXPECT_EQ(property_view.GetValue(nullptr, 0).vt, VT_EMPTY);
  property_view.UpdateReadOnly();
  property_view.Detach();
  // Without a working set UpdateReadOnly would add the read-only bit, giving 11. It returns before
  // that when there is no interface, so the default 9 remains.
  EXPECT_EQ(property_view.GetStoredMode(), 9u);

  CGuiMessageViewExt message_view;
  EXPECT_FALSE(message_view.SetLog("messages.log"));
  EXPECT_FALSE(message_view.AttachLogFile());
}

TEST_F(ViewWrappers, TheMessageViewWritesIntoTheLogFileOnlyWhileLoggingIsEnabled) {
  CGuiMessageViewExt view;
  ASSERT_EQ(view.Create(frame_, 300), S_OK);
  EXPECT_FALSE(view.SetLog(""));
  EXPECT_TRUE(view.AttachLogFile());
  ASSERT_TRUE(CProfileSettings::WriteProfileInt("Log", "Enabled", 0));
  // The setting is read on each call, so the change takes effect at once for the same view. It
  // only stops a new hand-over and does not take back the file given before.
  EXPECT_FALSE(view.AttachLogFile());
}

// Needs no frame or screen, as the resolution is passed in. For 13 at 96 per inch: 13 * 96 + 1270
// = 2518, which divided by 2540 gives 0.
TEST(Himetric, SizesAreRoundedToTheNearestPixelAtTheResolutionGiven) {
  struct Case {
    wxSize himetric, ppi, pixels;
  };
  const Case cases[] = {
      {{2540, 2540}, {96, 96}, {96, 96}},
      {{2540, 5080}, {96, 120}, {96, 240}},
      {{13, 12}, {96, 96}, {0, 0}},  // 0.49 and 0.45 pixels
      {{14, 0}, {96, 96}, {1, 0}},   // 0.53 pixels
  };
  for (const Case& c : cases) EXPECT_EQ(HimetricToPixels(c.himetric, c.ppi), c.pixels);
}

}  // namespace
}  // namespace kelo::app
