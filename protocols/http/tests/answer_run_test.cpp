// The run of refusing answers: which texts a run of statuses leaves in the
// device message, and what takes it back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"
#include "protocols/http/answer_run.h"
#include "protocols/http/answer_texts.h"

namespace {

using kelo::http::CAnswerRun;

// Provides the texts that BuiltIn loads by id below.
KELO_STRING_TABLE(kelo::http::kAnswerTexts);

// Converted to UTF-8 so that it compares with the device message byte for byte.
std::string BuiltIn(unsigned id) { return kelo::text::Utf16ToUtf8(kelo::com::LoadString(id)); }

TEST(AnswerRun, ThreeRefusalsInARowSayWhyAndAGoodAnswerTakesItBack) {
  const std::string credentials = BuiltIn(kelo::http::kIdsCredentialsRefused);
  const std::string unknown = BuiltIn(kelo::http::kIdsAddressUnknown);
  // Were the texts missing, an empty expectation would match a run that says nothing, and the
  // refusal cases would prove little.
  ASSERT_FALSE(credentials.empty());
  ASSERT_FALSE(unknown.empty());
  struct Case {
    const char* name;
    // Noted in this order. In 401, 0, 401, 0, 401 the zeros neither count nor break the run, so
    // the last 401 is the third refusal; in 401, 401, 204, 401, 401 no run gets beyond two.
    std::vector<long> statuses;
    std::string message;
  } cases[] = {
      {"two may be the device's moment", {401, 401}, ""},
      {"a wrong password", {401, 401, 401}, credentials},
      {"forbidden is the same", {200, 403, 403, 403}, credentials},
      {"the last status names the class", {401, 500, 404}, unknown},
      {"any other status", {503, 503, 503, 503}, "L'appareil r\xc3\xa9pond HTTP 503, rien n'est enregistr\xc3\xa9"},
      {"a good answer breaks the run", {401, 401, 204, 401, 401}, ""},
      {"and takes the message back", {401, 401, 401, 200}, ""},
      {"an answer without status says nothing", {401, 0, 401, 0, 401}, credentials},
  };
  for (const Case& c : cases) {
    // A fresh run for each case, so no count carries over.
    CAnswerRun run;
    for (long status : c.statuses) run.Note(status);
    // Read only after the last status, so a case checks where the run ends, not when the message
    // first appeared.
    EXPECT_EQ(run.Message(), c.message) << c.name;
  }
}

}  // namespace
