/*
 * Lets other processes work with the program through remote objects, and carries automation orders
 * to the records of the main window. CAutomationServer listens on a socket for one user's
 * processes and creates the two object classes it knows, handing both the server handler taken
 * from the main frame's engines. MakeServerHandlerMaker makes such a handler over a
 * CFrameRecordHost, which finds, opens and commands records through the frame. The frame is
 * reached by a getter that may give null, so it is asked for at each use and never kept.
 */
#include "programs/kelo/automation_server.h"

#include <unistd.h>

#include <cstdlib>

#include "frame/app/audit.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/automation/pramix_server.h"
#include "frame/automation/pramix_xml_host.h"
#include "frame/automation/record_host.h"
#include "frame/automation/release_handler.h"
#include "frame/automation/server_handler.h"
#include "frame/documents/doc_record.h"
#include "frame/documents/window_record.h"
#include "programs/kelo/window/frame_documents.h"
#include "programs/kelo/window/command_ids.h"
#include "programs/kelo/window/main_frame.h"
#include "platform/stg/storage.h"
#include "platform/sys/events.h"
#include "platform/sys/shell_folders.h"
#include "platform/sys/served_calls.h"
#include "platform/sys/waiting.h"
#include "platform/ui/gui_thread.h"
#include "store/kelo_store_object.h"

namespace kelo::main {

using kelo::store::CKeloStoreObjectRecord;
using kelo::records::KeloRecordsEvents_t;
using kelo::storage::smfMultiReader;
using kelo::user::IUserSession;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using kelo::app::CFileSystemHandler;

// The records of the main window and the program's folders and engines.
class CFrameRecordHost : public kelo::automation::IRecordHost {
 public:
  // The application is borrowed, not owned, so it must outlive the host. The methods that use it
  // answer with an empty value or false when it is null.
  CFrameRecordHost(MainFrameGetter frame, kelo::app::CKeloApp* app) : frame_(std::move(frame)), app_(app) {}

  CString GetRecordsFolder() const override {
    return CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindRecords);
  }
  // Only looks: a record without a window gives an empty storage and is not opened.
  CKeloStorage FindOpenRecord(const CString& path) const override {
    kelo::documents::CWindowRecord* window = Window(path);
    return window ? window->GetDocument().GetStorage() : CKeloStorage();
  }
  CKeloStorage OpenRecordDocument(const CString& path) override {
    kelo::frame::CMainFrame* frame = frame_();
    if (!frame) return CKeloStorage();
    // A record's own window comes first: a second one of its file would be
    // a viewer of what the device has written so far.
    if (!Window(path)) frame->GetDocuments().OpenDocumentFile(path);
    // Looked up afresh instead of relying on the opening's result, so a file that came up in no
    // record window gives an empty storage.
    return FindOpenRecord(path);
  }
  CKeloStorage ReadRecordFile(const CString& path) const override {
    return CKeloStorage::OpenFile(path.GetString(), smfMultiReader);
  }
  CString GetRecordFileName(const CKeloStorage& record) const override {
    return CFileSystemHandler::GetInstance()->GetRecordFileName(record, false, 0);
  }
  // A PDF is written into the folder of the day it is written on.
  CString GetDeviceFolder(const CKeloStorage& device, int kind) const override {
    return CFileSystemHandler::GetInstance()->GetDeviceFolder(device, kind, kind == CFileSystemHandler::kindPdf);
  }
  CKeloStorage GetUsers() const override { return app_ ? CKeloStorage(app_->GetUsers().Get()) : CKeloStorage(); }
  bool AuditRecordChange(const CKeloStorage&, ULONG, const VARIANT& now, const VARIANT& before) override {
    // Neither the record nor the number that comes with it reaches the entry; it is made from the
    // values after and before the change, in that order.
    return kelo::app::AddAuditEntry(CKeloStoreObjectRecord::GetStorageName(), CKeloStoreObjectRecord::ADD, now,
                                    before);
  }
  void Post(std::function<void()> call) override { kelo::ui::GuiThread::Post(std::move(call)); }
  // True means that the window was there and the command was posted, not that it has run. A
  // command whose window has gone by then is dropped without a word.
  bool PostRecordCommand(const CString& path, UINT command) override {
    if (!Window(path)) return false;
    // Found again when it runs: the window may have gone meanwhile.
    Post([this, path, command] {
      if (kelo::documents::CWindowRecord* window = Window(path)) window->ExecuteCommand(command);
    });
    return true;
  }
  bool WritePdf(const CString& path) override {
    kelo::documents::CWindowRecord* window = Window(path);
    // Saves within the call, unlike the posted commands. False stands both for a record that is
    // not open and for a PDF that could not be saved.
    return window && window->SavePdf(false);
  }
  std::vector<std::pair<CString, bool>> OpenRecords() const override {
    std::vector<std::pair<CString, bool>> open;
    kelo::frame::CMainFrame* frame = frame_();
    if (!frame) return open;
    // Pages that show something other than a record fail the cast and are left out. The path can
    // be empty, as for a record a device is still writing.
    for (kelo::frame::CChildFrame* page : frame->GetDocuments().GetDocuments())
      if (auto* window = dynamic_cast<kelo::documents::CWindowRecord*>(page->GetContent()))
        open.emplace_back(page->path(), window->GetDocument().IsRecording());
    return open;
  }
  std::vector<std::uint8_t> GetThumbnail(const CString& path) const override {
    std::vector<std::uint8_t> picture;
    kelo::documents::CWindowRecord* window = Window(path);
    CComPtr<IStream> stream = window ? window->GetDocument().GetThumbnail() : nullptr;
    LARGE_INTEGER start{};
    // The stream may arrive with its position anywhere, so it is put to the start first; otherwise
    // the picture could lack its beginning. No window, no stream or a failed seek all give an
    // empty picture.
    if (!stream || FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) return picture;
    std::uint8_t piece[4096];
    // The byte count ends the loop, since a read at the end of a stream may still report success.
    // A picture of 10000 bytes comes in pieces of 4096, 4096 and 1808, then a read of 0. If a read
    // fails, what was read before it is returned.
    for (ULONG read = 0; SUCCEEDED(stream->Read(piece, sizeof piece, &read)) && read > 0;)
      picture.insert(picture.end(), piece, piece + read);
    return picture;
  }
  void ReportRecordEvent(const CKeloStorage& record, LONG type) override {
    if (kelo::frame::CMainFrame* frame = frame_()) frame->ReportRecordEvent(record, static_cast<KeloRecordsEvents_t>(type));
  }
  CComPtr<kelo::app::CSinkSecurityGui> GetSecuritySink() const override {
    kelo::frame::CMainFrame* frame = frame_();
    kelo::app::CHinterland* hinterland = frame ? frame->GetHinterland() : nullptr;
    // The CComPtr takes a reference of its own, so the sink stays valid for the caller even if the
    // engines let go of theirs. It is null while there is no frame or no engines.
    return CComPtr<kelo::app::CSinkSecurityGui>(hinterland ? hinterland->GetSecuritySink() : nullptr);
  }
  // The company's session, which stands while nobody is logged in, has a
  // name too: only a user logged in by name counts.
  bool HasLoggedInUser() const override { return app_ && app_->HasNamedUser(); }
  CComPtr<IUserSession> GetUserSession() const override {
    return CComPtr<IUserSession>(app_ ? app_->GetUserSession() : nullptr);
  }

  bool PostRelease(const CString& path, CManagedObjectPtr<kelo::automation::CPramixHandler> handler) override {
    kelo::documents::CWindowRecord* window = Window(path);
    // The sink is looked up when the release runs: the engines may have
    // been booted again meanwhile.
    const auto session = [frame = frame_, handler](const CKeloStorage& record) {
      // The lambda holds copies of the getter and of the handler's managed pointer, not the host,
      // so it can run long after this call has returned.
      kelo::frame::CMainFrame* main = frame();
      kelo::app::CHinterland* hinterland = main ? main->GetHinterland() : nullptr;
      return handler->OpenReleaseSession(record, hinterland ? hinterland->GetSecuritySink() : nullptr);
    };
    // The document has to take the session before the finishing command is posted, so that the
    // session is in place when the command runs. A document that refuses gets no command, and the
    // caller gets false.
    if (!window || !window->GetDocument().TakeClientRelease(session)) return false;
    PostRecordCommand(path, kelo::documents::ID_CMD_RECORD_FINISH);
    return true;
  }

 private:
  kelo::documents::CWindowRecord* Window(const CString& path) const {
    kelo::frame::CMainFrame* frame = frame_();
    if (!frame) return nullptr;
    // A page found by its path settles the answer, even if its content turns out not to be a
    // record window and the result is null.
    if (kelo::frame::CChildFrame* page = frame->GetDocuments().GetDocument(kelo::documents::kRecordTemplate, path))
      return dynamic_cast<kelo::documents::CWindowRecord*>(page->GetContent());
    // The window of a record a device is writing was opened for no file:
    // it is found by the file its record is named by.
    for (kelo::frame::CChildFrame* page : frame->GetDocuments().GetDocuments()) {
      auto* window = dynamic_cast<kelo::documents::CWindowRecord*>(page->GetContent());
      const CKeloStorage record = window ? window->GetDocument().GetStorage() : CKeloStorage();
      // Pages with a path are passed over here. The storage is checked first, so that no file name
      // is asked for the empty one that a page of other content leaves.
      if (record.IsValid() && CString(page->path()).IsEmpty() && GetRecordFileName(record) == path) return window;
    }
    return nullptr;
  }

  const MainFrameGetter frame_;
  kelo::app::CKeloApp* const app_;
};

}  // namespace

// Makes nothing yet: it returns the function that builds a hub for the application it is called
// with. The getter is captured by value, so the function can outlive this call.
kelo::app::CHinterland::ServerHandlerMaker MakeServerHandlerMaker(MainFrameGetter frame) {
  return [frame](kelo::app::CKeloApp* app) -> kelo::app::CHinterland::ServerHandlerSlot {
    // The orders work with the application's engines: no hub without them.
    if (app == nullptr) return {};
    // Shared with the hub, which thereby keeps the host alive for as long as it holds it.
    auto host = std::make_shared<CFrameRecordHost>(frame, app);
    CManagedObjectPtr<kelo::app::CPramixServerHandler> hub = MakeManaged<kelo::app::CPramixServerHandler>(
        host, kelo::automation::EngineOrderContext{app->Engines(), app->GetRegistryPath()});
    // From the order thread: the main window delivers the answers itself.
    hub->SetResponseWake([frame] {
      // The frame is asked for inside the posted call, so on the GUI thread and at the time of
      // delivery. If there is none by then, the wake is dropped.
      kelo::ui::GuiThread::Post([frame] {
        if (kelo::frame::CMainFrame* main = frame()) main->PostCommand(kelo::frame::ID_CMD_NEW_XMLHOST_RESPONSE);
      });
    });
    // Started only after the wake is set, so no answer can be ready before there is a way to
    // announce it.
    hub->Start();
    // The stop function holds a reference to the hub of its own, so it can still be called after
    // the slot's other pointers are gone.
    return kelo::app::CHinterland::ServerHandlerSlot{hub, hub.Get(), [hub] { hub->Stop(); }};
  };
}

std::string CAutomationServer::SocketPath() { return kelo::sys::AutomationSocketPath(); }

uid_t CAutomationServer::AllowedPeer() {
  const char* other = std::getenv("KELO_AUTOMATION_PEER_UID");
  // Unset or empty means the user this program runs as; otherwise the variable holds a decimal
  // user id, so "1000" admits user 1000 in place of the program's own.
  return other && *other ? static_cast<uid_t>(std::strtoul(other, nullptr, 10)) : ::getuid();
}

CAutomationServer::CAutomationServer(const kelo::app::CKeloApp& app, MainFrameGetter frame,
                                     std::function<void()> on_idle)
    : app_(app), frame_(std::move(frame)), stop_event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  server_ = std::make_unique<kelo::com::remote::RemoteServer>(
      SocketPath(), AllowedPeer(), [this](const GUID& clsid) { return Create(clsid); });
  const HANDLE stop = stop_event_.Get();
  server_->SetCallRunner([stop](const std::function<void()>& call) {
    // The wait has no time limit, so a client's call may take as long as its work does; only the
    // stop event cuts it short. Any result but kDone tells the server that the call was not
    // carried out.
    return kelo::sys::ServedCalls::Instance().Call(call, INFINITE, stop) == kelo::sys::CallResult::kDone;
  });
  server_->SetCreationCheck([this](const GUID& clsid) {
    // Only the XML host has a condition to meet before it is created. Other classes pass here, and
    // an unknown one gets a null object from Create.
    return clsid == kelo::automation::CLSID_ComPramixXmlHost ? kelo::automation::XmlHostCreation(&app_) : S_OK;
  });
  // The server's callback only posts, so on_idle itself runs on the GUI thread. An empty function
  // is not set at all, as calling it would throw.
  if (on_idle) server_->SetOnIdle([on_idle] { kelo::ui::GuiThread::Post(on_idle); });
}

CAutomationServer::~CAutomationServer() { Stop(); }

HRESULT CAutomationServer::Start() { return server_->Start(); }

void CAutomationServer::Stop() {
  // The event comes first: calls waiting without a time limit are let go by it, so that stopping
  // the server need not wait for them.
  SetEvent(stop_event_.Get());
  server_->Stop();
}

CComPtr<IDispatch> CAutomationServer::Create(const GUID& clsid) const {
  kelo::frame::CMainFrame* frame = frame_();
  kelo::app::CHinterland* hinterland = frame ? frame->GetHinterland() : nullptr;
  // Null while there is no frame or no engines; both kinds of object are then still created, with
  // a null hub.
  kelo::app::CPramixServerHandler* hub = hinterland ? hinterland->GetServerHandler(true) : nullptr;
  if (clsid == kelo::automation::CLSID_ComPramixXmlHost) {
    CComPtr<IDispatch> host;
    kelo::automation::CreateXmlHost(&app_, hub, &host);
    return host;
  }
  if (clsid != kelo::automation::CLSID_ComPramixServer) return nullptr;
  CComPtr<kelo::automation::CComPramixServer> server = MakeComObject<kelo::automation::CComPramixServer>(hub);
  CComPtr<IDispatch> handed;
  // QueryInterface adds a reference for the pointer handed out, so the object lives on when the
  // local one is released at the return.
  server->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&handed));
  return handed;
}

}  // namespace kelo::main
