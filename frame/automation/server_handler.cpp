#include "frame/automation/server_handler.h"

#include <algorithm>

#include "frame/automation/record_host.h"

namespace kelo::app {

CComPramixServerBase::CComPramixServerBase(CPramixServerHandler* handler) : handler_(handler) {
  if (handler_) handler_->Register(this);
}

CComPramixServerBase::~CComPramixServerBase() {
  if (handler_) handler_->Unregister(this);
}

CPramixServerHandler::CPramixServerHandler(std::shared_ptr<kelo::automation::IRecordHost> host)
    : host_(std::move(host)) {}

bool CPramixServerHandler::Start() {
  kelo::MutexLock hold(lock_);
  started_ = true;
  return true;
}

void CPramixServerHandler::Stop() {
  kelo::MutexLock hold(lock_);
  started_ = false;
}

bool CPramixServerHandler::IsStarted() const {
  kelo::MutexLock hold(lock_);
  return started_;
}

void CPramixServerHandler::Register(CComPramixServerBase* object) {
  if (!object) return;
  kelo::MutexLock hold(lock_);
  clients_.push_back(object);
}

void CPramixServerHandler::Unregister(CComPramixServerBase* object) {
  kelo::MutexLock hold(lock_);
  auto found = std::find(clients_.begin(), clients_.end(), object);
  if (found != clients_.end()) clients_.erase(found);
}

bool CPramixServerHandler::IsRegistered(const CComPramixServerBase* object) const {
  kelo::MutexLock hold(lock_);
  return std::find(clients_.begin(), clients_.end(), object) != clients_.end();
}

bool CPramixServerHandler::HasClients() const {
  kelo::MutexLock hold(lock_);
  return !clients_.empty();
}

std::vector<CComPramixServerBase*> CPramixServerHandler::Snapshot() const {
  kelo::MutexLock hold(lock_);
  return clients_;
}

template <class Call>
void CPramixServerHandler::FanOut(Call&& call) {
  // Kept alive for the walk: the last object going may release the hub.
  CManagedObjectPtr<CPramixServerHandler> self(this);
  for (CComPramixServerBase* object : Snapshot()) {
    if (IsRegistered(object)) call(*object);
  }
}

void CPramixServerHandler::NotifyRecordEvent(const CKeloStorage& record, LONG type) {
  FanOut([&](CComPramixServerBase& object) { object.OnRecordEvent(record, type); });
}

void CPramixServerHandler::NotifyAlarm(bool alarm) {
  VARIANT state;
  VariantInit(&state);
  state.vt = VT_BOOL;
  state.boolVal = alarm ? VARIANT_TRUE : VARIANT_FALSE;
  FanOut([&](CComPramixServerBase& object) { object.OnAlarm(&state); });
}

bool CPramixServerHandler::DisconnectClients() {
  FanOut([](CComPramixServerBase& object) { object.DisconnectClients(); });
  return true;
}

}  // namespace kelo::app
