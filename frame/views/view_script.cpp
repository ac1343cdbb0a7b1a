#include "frame/views/view_script.h"

#include <wx/app.h>

#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/contracts/script_interfaces.h"
#include "frame/app/dialog_provider.h"
#include "frame/views/script_host.h"

namespace kelo::views {

using kelo::app::IEngineScripting;
using kelo::scripts::IGuiScriptListView;
using kelo::scripts::IGuiScriptView;
using kelo::corelib::CKeloStorage;

CViewScript::CViewScript(wxWindow* parent, CDocument& document) : CView(parent, document) {
  control_.Create(kClassScriptView, this, kIdScriptView);
}

void CViewScript::OnInitialUpdate() {
  CComPtr<IGuiScriptView> editor = control_.Query<IGuiScriptView>();
  CComPtr<IEngineScripting> engine = GetDocument().GetHost().GetEngineScripting();
  CComVariant setup;
  if (editor && engine && SUCCEEDED(engine->GetEditorSetup(&setup))) editor->SetEditorSetup(setup);
  OnUpdate();
}

void CViewScript::OnUpdate() {
  CComPtr<IGuiScriptView> editor = control_.Query<IGuiScriptView>();
  if (editor && GetDocument().GetStorage().IsValid()) editor->SetStorage(GetDocument().GetStorage().GetDispatch());
}

bool CViewScript::Save(bool silent) {
  CKeloStorage script = GetDocument().GetStorage();
  const bool is_new = !script.IsValid();
  if (is_new) script = CKeloStorage::CreateTemporary(1);
  CComPtr<IGuiScriptView> editor = control_.Query<IGuiScriptView>();
  bool saved = editor && script.IsValid() && SUCCEEDED(editor->SaveToStorage(script.GetDispatch()));
  if (saved && is_new) {
    CComPtr<IEngineScripting> engine = GetDocument().GetHost().GetEngineScripting();
    saved = !engine || SUCCEEDED(engine->AddScript(script.GetDispatch()));
  }
  if (!saved && !silent) {
    CString text;
    text.LoadString(kStrScriptNotSaved);
    GetDocument().GetHost().ShowMessageBox(text, kelo::app::MB_OK | kelo::app::MB_ICONWARNING);
  }
  return saved;
}

bool CViewScript::Run(bool extended) {
  Save(true);
  const CKeloStorage& script = GetDocument().GetStorage();
  CComPtr<IEngineScripting> engine = GetDocument().GetHost().GetEngineScripting();
  if (!script.IsValid() || !engine) return false;
  IViewHost& host = GetDocument().GetHost();
  CComPtr<CComScriptHost> site =
      MakeComObject<CComScriptHost>([&host](const CString& line) { host.WriteMessage(line); }, wxTheApp->GetTopWindow());
  IDispatch* dispatch = site.Get();
  return SUCCEEDED(extended ? engine->RunScriptEx(script.GetDispatch(), dispatch)
                            : engine->RunScript(script.GetDispatch(), dispatch));
}

bool CViewScript::OnCommand(UINT command) {
  switch (command) {
    case ID_FILE_SAVE:
      Save(false);
      return true;
    case ID_CMD_SCRIPT_RUN:
      Run(false);
      return true;
    case ID_CMD_SCRIPT_RUN_EX:
      Run(true);
      return true;
    default:
      return false;
  }
}

std::optional<bool> CViewScript::GetCommandState(UINT command) {
  if (command == ID_FILE_SAVE) return true;
  return std::nullopt;
}

CViewScriptList::CViewScriptList(wxWindow* parent, CDocument& document) : CView(parent, document) {
  control_.Create(kClassScriptListView, this, kIdScriptListView);
}

void CViewScriptList::OnUpdate() {
  if (CComPtr<IGuiScriptListView> list = control_.Query<IGuiScriptListView>())
    list->SetStorage(GetDocument().GetStorage().GetDispatch());
}

bool CViewScriptList::OnCommand(UINT command) {
  switch (command) {
    case ID_CMD_SCRIPT_NEW:
      NewScript();
      return true;
    case ID_CMD_SCRIPT_OPEN_SELECTED: {
      CComVariant selection;
      if (CComPtr<IGuiScriptListView> list = control_.Query<IGuiScriptListView>())
        if (SUCCEEDED(list->GetSelection(&selection))) OpenSelection(selection);
      return true;
    }
    default:
      return false;
  }
}

void CViewScriptList::NewScript() {
  IViewHost& host = GetDocument().GetHost();
  bool existed = false;
  CDocument* script = host.CreateDocument(kTemplateScript, CString(), &existed);
  if (script && existed) host.ActivateDocument(script);
}

void CViewScriptList::OpenScript(const VARIANT& script) {
  const CKeloStorage storage(script);
  if (!storage.IsValid()) return;
  IViewHost& host = GetDocument().GetHost();
  bool existed = false;
  CDocument* document = host.CreateDocument(kTemplateScript, storage.GetPath(), &existed);
  if (!document) return;
  if (existed)
    host.ActivateDocument(document);
  else
    document->AttachStorage(storage);
}

void CViewScriptList::OpenSelection(const VARIANT& selection) {
  if (selection.vt != (VT_ARRAY | VT_VARIANT) || !selection.parray) return;
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(selection.parray, 1, &lower);
  SafeArrayGetUBound(selection.parray, 1, &upper);
  for (LONG i = lower; i <= upper; ++i) {
    CComVariant script;
    if (SUCCEEDED(SafeArrayGetElement(selection.parray, &i, &script))) OpenScript(script);
  }
}

}  // namespace kelo::views
