// The script windows: CViewScriptList lists the stored scripts in the
// script list control and opens them as script documents; CViewScript
// edits one script in the script editor control, saves it into its
// storage and runs it through the scripting engine with a script host of
// its own per run. Without the scripting engine nothing is set up,
// registered or run; without a control the window says so.
//
// GUI thread only.
#pragma once

#include "frame/views/document.h"
#include "frame/views/hosted_control.h"
#include "frame/views/view_command_ids.h"

namespace kelo::views {

inline constexpr int kIdScriptView = 1035;
inline constexpr int kIdScriptListView = 1037;
inline constexpr const char* kClassScriptView = "{2A78DE7A-03B9-4320-AC0B-0DFEAA7023B2}";
inline constexpr const char* kClassScriptListView = "{3B256451-0F05-4D42-9363-832D60ABB03D}";
inline constexpr UINT kStrScriptNotSaved = 6050;

class CViewScript : public CView {
 public:
  CViewScript(wxWindow* parent, CDocument& document);
  void OnInitialUpdate() override;
  void OnUpdate() override;
  bool OnCommand(UINT command) override;
  std::optional<bool> GetCommandState(UINT command) override;
  const CHostedControl& GetControl() const { return control_; }
  const CHostedControl* GetHostedControl() const override { return &control_; }

  // Saves the editor's text into the document's script (a new script into
  // a storage of its own, registered with the engine); a save that is not
  // silent says when it failed.
  bool Save(bool silent);
  // Runs the document's script (RunScriptEx when `extended`); false when
  // nothing ran.
  bool Run(bool extended);

 private:
  CHostedControl control_;
};

class CViewScriptList : public CView {
 public:
  CViewScriptList(wxWindow* parent, CDocument& document);
  void OnUpdate() override;
  bool OnCommand(UINT command) override;
  const CHostedControl& GetControl() const { return control_; }
  const CHostedControl* GetHostedControl() const override { return &control_; }

  // A new, empty script document.
  void NewScript();
  // Opens the script (a storage in the VARIANT) as a script document;
  // anything else opens nothing.
  void OpenScript(const VARIANT& script);
  // Opens each script of a selection (an array of VARIANTs).
  void OpenSelection(const VARIANT& selection);

 private:
  CHostedControl control_;
};

}  // namespace kelo::views
