// CDocument and CView: a document window's data and its views. A document
// holds at most one storage with the path it came from; its views read the
// storage and are told to read it again by UpdateAllViews. Commands reach
// the views first, then the document (OnCommand, GetCommandState).
//
// Ownership: the document window owns the document; a view is a child
// window of the document window, registered with the document while it
// lives. Documents are never saved through a save command: their storages
// are committed by their owners, so the save command is off in all but the
// script document.
//
// GUI thread only.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <wx/panel.h>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/views/view_host.h"

namespace kelo::views {

inline constexpr UINT ID_FILE_SAVE = 57603;
inline constexpr const char* kClassDeviceInformation = "{AF0A57CA-27A6-431C-9437-1DC31DE6A4A6}";

// A field of a template's document string (fields separated by line feeds:
// 1 the document name, 4 the file extension); empty when it has none.
CString DocumentString(UINT template_id, int field);
inline constexpr int kDocStringName = 1;
inline constexpr int kDocStringExtension = 4;

class CDocument;
class CHostedControl;

class CView : public wxPanel {
 public:
  // Registers with the document; the parent window owns the view.
  CView(wxWindow* parent, CDocument& document);
  ~CView() override;

  CDocument& GetDocument() const { return document_; }

  // Once after the view is placed in its window.
  virtual void OnInitialUpdate() { OnUpdate(); }
  // Whenever the document's data changed.
  virtual void OnUpdate() {}
  // True when the view handled the command.
  virtual bool OnCommand(UINT) { return false; }
  // Whether the command is enabled, none when the view leaves it to others.
  virtual std::optional<bool> GetCommandState(UINT) { return std::nullopt; }
  // The view control the view hosts, none for a view without one.
  virtual const CHostedControl* GetHostedControl() const { return nullptr; }

 private:
  CDocument& document_;
};

class CDocument {
 public:
  CDocument(UINT template_id, IViewHost& host) : template_id_(template_id), host_(host) {}
  virtual ~CDocument() = default;
  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;

  UINT GetTemplateId() const { return template_id_; }
  IViewHost& GetHost() const { return host_; }
  const kelo::corelib::CKeloStorage& GetStorage() const { return storage_; }
  const CString& GetPathName() const { return path_; }
  const CString& GetTitle() const { return title_; }
  // Runs whenever the title changed (the window shows it).
  void SetTitleChanged(std::function<void()> changed) { title_changed_ = std::move(changed); }

  // Binds the storage; a storage that is no storage object does nothing.
  virtual void AttachStorage(const kelo::corelib::CKeloStorage& storage);
  // The user administration page shown first; other documents ignore it.
  virtual void SetPreselectedPage(int) {}
  // Whether the window may close now (asking the user where there is
  // something to lose).
  virtual bool SaveModified() { return true; }

  // The template's document name, followed for the kinds that show it by
  // ": " and the device name of the storage's device information.
  void SetTitle();
  void UpdateAllViews();
  const std::vector<CView*>& GetViews() const { return views_; }
  template <class V>
  V* FindView() const {
    for (CView* view : views_)
      if (auto* found = dynamic_cast<V*>(view)) return found;
    return nullptr;
  }

  bool OnCommand(UINT command);
  std::optional<bool> GetCommandState(UINT command);

 protected:
  // Whether the title names the device.
  virtual bool HasNameInTitle() const { return false; }
  virtual bool OnDocumentCommand(UINT) { return false; }
  virtual std::optional<bool> GetDocumentCommandState(UINT command) {
    if (command == ID_FILE_SAVE) return false;
    return std::nullopt;
  }
  // After a storage is bound, before the title and the views follow.
  virtual void OnStorageAttached() {}
  void SetStorage(const kelo::corelib::CKeloStorage& storage) { storage_ = storage; }
  void SetPathName(const CString& path) { path_ = path; }

 private:
  friend class CView;
  void AddView(CView* view) { views_.push_back(view); }
  void RemoveView(CView* view);

  UINT template_id_;
  IViewHost& host_;
  kelo::corelib::CKeloStorage storage_;
  CString path_;
  CString title_;
  std::vector<CView*> views_;
  std::function<void()> title_changed_;
};

}  // namespace kelo::views
