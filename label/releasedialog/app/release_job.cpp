/*
 * Gets the release window its input: the job, asked from another program over an IPC connection,
 * and the three databases, opened as one main database with two attached.
 */
#include "label/releasedialog/app/release_job.h"

#include <wx/log.h>

#include "label/exchange/job_exchange_client.h"
#include "label/exchange/release_job_reader.h"
#include "label/releasedialog/core/resource_files.h"
#include "platform/text/code_page.h"

namespace kelo::release {

ReleaseJob FetchReleaseJob(const ReleaseEndpoint& endpoint) {
  ReleaseJob job;
  label::CIpcClient client;
  // Without a connection the job goes back as constructed, with neither state nor values set here.
  if (client.Connect(endpoint.host, endpoint.service, endpoint.topic) != label::ConnectResult::kConnected) return job;
  const std::u16string reply = client.Request(endpoint.item);
  // The reply is complete in memory, so the connection is closed before the parsing.
  client.Disconnect();
  std::optional<controller::CKeloData> values =
      label::ReadReleaseJob(text::Utf16ToUtf8(reply), label::ReleaseJobMode::kProcessData);
  // A reply that does not parse changes only the state; the values keep their defaults.
  job.state = values ? JobState::kRead : JobState::kUnreadable;
  if (values) job.values = std::move(*values);
  return job;
}

std::unique_ptr<controller::data::ManagedDB> OpenReleaseDatabases(const std::string& data_path,
                                                                  const controller::data::DatabaseSecrets& secrets) {
  const std::string proc = FindDataFile("ProcData.db", data_path);
  const std::string mast = FindDataFile("MastData.db", data_path);
  const std::string sys = FindDataFile("SysData.db", data_path);
  // All three files must be found before the first is opened.
  if (proc.empty() || mast.empty() || sys.empty()) return nullptr;
  // Lines name files and results only.
  auto log = [](int /*level*/, const std::string& line) { wxLogMessage("%s", wxString::FromUTF8(line)); };
  auto database = std::make_unique<controller::data::ManagedDB>(proc, "MyProcData", false, log);
  // Results other than 0 are failures. The main database has to be open before others can be
  // attached to it, and one failed attachment gives up the whole set.
  if (database->OpenWithKeyFallback(secrets.key, secrets.fallback_key) != 0) return nullptr;
  if (database->AttachWithKeyFallback("MyMastData", mast, secrets.key, secrets.fallback_key) != 0) return nullptr;
  if (database->AttachWithKeyFallback("MySysData", sys, secrets.key, secrets.fallback_key) != 0) return nullptr;
  return database;
}

}  // namespace kelo::release
