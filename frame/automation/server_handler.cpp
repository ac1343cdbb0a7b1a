/*
 * Connects the program with its automation clients: events fan out to the registered objects,
 * while XML orders go to a worker thread and come back as answers. An order travels from Request
 * through orders_ to the order thread, then through responses_ to DeliverResponses, which finds
 * the client by the id the order carried. Questions about windows go from the order thread to the
 * GUI thread through ServedCalls, with a time bound. Methods copy what they need under lock_ and
 * leave it before they call a client, a queue or the thread, so such calls may come back into the
 * hub.
 */
#include "frame/automation/server_handler.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "frame/automation/pramix_interfaces.h"
#include "frame/automation/record_host.h"
#include "frame/automation/xml_host/engine_order_services.h"
#include "platform/sys/served_calls.h"
#include "platform/sys/threads.h"
#include "platform/text/code_page.h"

namespace kelo::app {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;
using kelo::corelib::SleepPumping;

namespace {

using kelo::automation::HostId;
using kelo::automation::OrderQueue;
using kelo::automation::OrderThread;

// How long the order thread waits for the GUI thread to answer a question
// about its windows; no answer in time counts as no.
constexpr DWORD kGuiQuestionBound = 5000;
// The record event a written PDF of a release is told by.
constexpr LONG kPdfClearingAvailable = 3;

// The result of Call is not looked at: the answer starts as false and changes only when the
// question runs, so an unserved question reads like a refusal.
bool AskGuiThread(const std::function<bool()>& question) {
  bool answer = false;
  kelo::sys::ServedCalls::Instance().Call([&] { answer = question(); }, kGuiQuestionBound, nullptr);
  return answer;
}

// What the orders need of the windows, asked of the GUI thread the record
// host lives on.
kelo::automation::EngineOrderHooks HooksOver(std::shared_ptr<kelo::automation::IRecordHost> host) {
  kelo::automation::EngineOrderHooks hooks;
  if (!host) return hooks;
  // Each hook holds its own shared pointer to the host, so the host lives at least as long as the
  // hooks do.
  hooks.logged_in = [host] { return AskGuiThread([&] { return host->HasLoggedInUser(); }); };
  hooks.is_recording = [host](const std::string& path) {
    return AskGuiThread([&] {
      // A path that is not among the open records counts as not recording.
      for (const auto& [open, recording] : host->OpenRecords())
        if (open == CString(path.c_str())) return recording;
      return false;
    });
  };
  hooks.show_record = [host](const std::string& path) {
    AskGuiThread([&] { return host->OpenRecordDocument(CString(path.c_str())).IsValid(); });
  };
  hooks.close_record = [host](const std::string& path) {
    // The outcome is dropped, so the order thread does not learn here whether the command was
    // taken.
    AskGuiThread([&] { return host->PostRecordCommand(CString(path.c_str()), kelo::automation::kCommandCloseRecord); });
  };
  hooks.security_sink = [host] {
    // Stays null when the GUI thread does not serve the call, so the user of this hook has to
    // expect null.
    CComPtr<kelo::app::CSinkSecurityGui> sink;
    kelo::sys::ServedCalls::Instance().Call([&] { sink = host->GetSecuritySink(); }, kGuiQuestionBound, nullptr);
    return sink;
  };
  hooks.user_session = [host] {
    CComPtr<kelo::user::IUserSession> session;
    kelo::sys::ServedCalls::Instance().Call([&] { session = host->GetUserSession(); }, kGuiQuestionBound, nullptr);
    return session;
  };
  // Blocks the thread that calls the hook and takes nothing from the GUI thread.
  hooks.wait = [](ULONG seconds) { std::this_thread::sleep_for(std::chrono::seconds(seconds)); };
  return hooks;
}

}  // namespace

CComPramixServerBase::CComPramixServerBase(CPramixServerHandler* handler) : handler_(handler) {
  // The list takes a raw pointer while the object holds the hub by a managed one. Ownership runs
  // one way, so the two do not keep each other alive.
  if (handler_) handler_->Register(this);
}

CComPramixServerBase::~CComPramixServerBase() {
  // The managed pointer is a member and is released after this body, so the hub still exists for
  // the call.
  if (handler_) handler_->Unregister(this);
}

CPramixServerHandler::CPramixServerHandler(std::shared_ptr<kelo::automation::IRecordHost> host,
                                           kelo::automation::EngineOrderContext context)
    : host_(std::move(host)), context_(std::move(context)) {}

// The hook for written PDFs captures the hub's bare pointer, so the thread has to stop before the
// members go.
CPramixServerHandler::~CPramixServerHandler() { Stop(); }

void CPramixServerHandler::SetOrderThreadMaker(OrderThreadMaker maker) { make_order_thread_ = std::move(maker); }

void CPramixServerHandler::SetResponseWake(std::function<void()> wake) { wake_ = std::move(wake); }

CManagedObjectPtr<OrderThread> CPramixServerHandler::MakeOrderThread(CManagedObjectPtr<OrderQueue> orders,
                                                                     OrderThread::Deliver deliver) {
  // An installed maker replaces the whole default path: the hooks over the host and the PDF notice
  // below are not set up for its thread.
  if (make_order_thread_) return make_order_thread_(std::move(orders), std::move(deliver));
  kelo::automation::EngineOrderHooks hooks = HooksOver(host_);
  // The clients hear of the PDF on the GUI thread, as of every record
  // event; the order waits for that, so the record is still open. The
  // order thread is stopped before the hub goes.
  hooks.pdf_written = [this](const CKeloStorage& record, const std::string&) {
    // Untold in time, the clients still find the PDF named in the answer.
    static_cast<void>(NotifyRecordEventFromWorker(record, kPdfClearingAvailable));
  };
  return kelo::automation::MakeEngineOrderThread(context_, std::move(orders), std::move(hooks), std::move(deliver));
}

bool CPramixServerHandler::Start() {
  // A second call keeps the running queues and thread instead of replacing them under waiting
  // orders.
  if (IsStarted()) return true;
  CManagedObjectPtr<OrderQueue> orders = MakeManaged<OrderQueue>();
  CManagedObjectPtr<OrderQueue> responses = MakeManaged<OrderQueue>();
  // Set before the thread starts, so even the first answer finds its wake in place.
  responses->SetWake(wake_);
  // The callback holds the response queue itself, not the hub's member, so an answer still has a
  // place to go while Stop is clearing the members.
  CManagedObjectPtr<OrderThread> thread =
      MakeOrderThread(orders, [responses](HostId host, std::string answer) { responses->Add(host, std::move(answer)); });
  if (thread && !thread->Start(THREAD_PRIORITY_NORMAL)) thread = nullptr;
  kelo::MutexLock hold(lock_);
  orders_ = orders;
  responses_ = responses;
  order_thread_ = thread;
  started_ = true;
  return true;
}

void CPramixServerHandler::Stop() {
  CManagedObjectPtr<OrderThread> thread;
  {
    kelo::MutexLock hold(lock_);
    started_ = false;
    // Refused from now on, before the thread is waited for.
    orders_ = nullptr;
    thread = std::exchange(order_thread_, nullptr);
  }
  // Stopped outside lock_, because an order still under way may end in a notice whose fan-out
  // takes that lock.
  if (thread) thread->Stop();
  CManagedObjectPtr<OrderQueue> responses;
  {
    kelo::MutexLock hold(lock_);
    // Taken only after the thread has stopped, so that DeliverResponses still finds the queue
    // until then. The exchange leaves null, which makes a second Stop do nothing.
    responses = std::exchange(responses_, nullptr);
  }
  // Other references may keep the queue alive, so its wake is cut as well as the hub's pointer
  // dropped.
  if (responses) responses->SetWake(nullptr);
}

HRESULT CPramixServerHandler::Request(const CComPramixServerBase* host, const VARIANT& xml_in) {
  if (xml_in.vt != VT_BSTR) return E_FAIL;
  CManagedObjectPtr<OrderQueue> orders;
  // Ids start at 1, so 0 matches no client: an order from an unregistered host is still queued,
  // but its answer finds nobody and is dropped.
  HostId id = 0;
  {
    kelo::MutexLock hold(lock_);
    orders = orders_;
    for (const Client& client : clients_)
      if (client.object == host) id = client.id;
  }
  if (!orders) return E_FAIL;
  const std::u16string_view text = xml_in.bstrVal ? std::u16string_view(xml_in.bstrVal) : std::u16string_view();
  return orders->Add(id, kelo::text::Utf16ToUtf8(text)) ? S_OK : E_FAIL;
}

CComPramixServerBase* CPramixServerHandler::Find(HostId id) const {
  kelo::MutexLock hold(lock_);
  for (const Client& client : clients_)
    if (client.id == id) return client.object;
  return nullptr;
}

void CPramixServerHandler::DeliverResponses() {
  CManagedObjectPtr<OrderQueue> responses;
  {
    kelo::MutexLock hold(lock_);
    responses = responses_;
  }
  if (!responses) return;
  // Kept alive for the walk: the last host going may release the hub.
  CManagedObjectPtr<CPramixServerHandler> self(this);
  while (std::optional<kelo::automation::QueuedText> answer = responses->Pop()) {
    // Looked up afresh for each answer, because the messages pumped after the previous one may
    // have destroyed this host.
    CComPramixServerBase* host = Find(answer->host);
    if (!host) continue;
    host->Respond(CString(std::string_view(answer->text)));
    SleepPumping(0);
  }
}

bool CPramixServerHandler::IsStarted() const {
  kelo::MutexLock hold(lock_);
  return started_;
}

void CPramixServerHandler::Register(CComPramixServerBase* object) {
  if (!object) return;
  kelo::MutexLock hold(lock_);
  // With two objects registered as 1 and 2, a third gets 3 even if the first has gone by then.
  clients_.push_back(Client{object, next_id_++});
}

void CPramixServerHandler::Unregister(CComPramixServerBase* object) {
  kelo::MutexLock hold(lock_);
  auto found = std::find_if(clients_.begin(), clients_.end(), [&](const Client& c) { return c.object == object; });
  if (found != clients_.end()) clients_.erase(found);
}

bool CPramixServerHandler::IsRegistered(const CComPramixServerBase* object) const {
  kelo::MutexLock hold(lock_);
  return std::any_of(clients_.begin(), clients_.end(), [&](const Client& c) { return c.object == object; });
}

bool CPramixServerHandler::HasClients() const {
  kelo::MutexLock hold(lock_);
  return !clients_.empty();
}

std::vector<CComPramixServerBase*> CPramixServerHandler::Snapshot() const {
  kelo::MutexLock hold(lock_);
  std::vector<CComPramixServerBase*> objects;
  for (const Client& client : clients_) objects.push_back(client.object);
  return objects;
}

template <class Call>
void CPramixServerHandler::FanOut(Call&& call) {
  // Kept alive for the walk: the last object going may release the hub.
  CManagedObjectPtr<CPramixServerHandler> self(this);
  for (CComPramixServerBase* object : Snapshot()) {
    // With A, B and C in the copy, if A's call destroys B, B is skipped and C is still called. An
    // object made during the walk is not in the copy and hears from the next event on.
    if (IsRegistered(object)) call(*object);
  }
}

void CPramixServerHandler::NotifyRecordEvent(const CKeloStorage& record, LONG type) {
  FanOut([&](CComPramixServerBase& object) { object.OnRecordEvent(record, type); });
}

bool CPramixServerHandler::NotifyRecordEventFromWorker(const CKeloStorage& record, LONG type) {
  return kelo::sys::ServedCalls::Instance().Call([&] { NotifyRecordEvent(record, type); }, kGuiQuestionBound,
                                                 nullptr) == kelo::sys::CallResult::kDone;
}

void CPramixServerHandler::NotifyAlarm(bool alarm) {
  VARIANT state;
  // One variant on the stack serves the whole walk, so its pointer is good only during each call.
  // VARIANT_TRUE is -1, not 1.
  VariantInit(&state);
  state.vt = VT_BOOL;
  state.boolVal = alarm ? VARIANT_TRUE : VARIANT_FALSE;
  FanOut([&](CComPramixServerBase& object) { object.OnAlarm(&state); });
}

bool CPramixServerHandler::DisconnectClients() {
  // Nothing here takes the objects off the list; that happens when they are destroyed.
  FanOut([](CComPramixServerBase& object) { object.DisconnectClients(); });
  return true;
}

}  // namespace kelo::app
