#include "server/CloudSignature.h"
#include "server/Sqlite.h"
#include "tests/server/ServerFixture.h"

namespace server_test {
namespace {

Fields LoginForm(const std::string& openId, const std::string& unionId = "u",
                 const std::string& name = "侠客") {
  return {{"open_id", openId}, {"union_id", unionId}, {"tap_name", name}};
}

Fields UploadForm(const std::string& openId, const std::string& content, const std::string& report = "") {
  const std::string token = server::CloudSignature(content, "1", openId, report, server::kDefaultCloudSecret);
  return {{"open_id", openId}, {"jinqian", "1"}, {"token", token}, {"error", report}, {"content", content}};
}

struct Refusal {
  const char* what;
  const char* path;
  Fields form;
  const char* message;
};

class FormLimitsTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    StartServer();
    Login("p1");
  }

  std::int64_t AccountCount() {
    server::SqliteDatabase db((dir_ / "game.db").string());
    server::SqliteStatement count = db.Prepare("SELECT COUNT(*) FROM accounts");
    count.Step();
    return count.ColumnInt(0);
  }

  void ExpectRefused(const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
      auto result = PostRaw(c.path, EncodeForm(c.form));
      ASSERT_TRUE(result) << c.what;
      EXPECT_EQ(result->status, 400) << c.what;
      EXPECT_EQ(result->body, c.message) << c.what;
    }
  }
};

TEST_F(FormLimitsTest, EachFieldHasTheLimitItsUseNeeds) {
  std::string longName;  // 258 bytes
  for (int i = 0; i < 86; ++i) longName += "侠";
  ExpectRefused({
      {"an account id of 900,000 characters", "/Tavrin/Login", LoginForm(std::string(900000, 'a')),
       "field too long: open_id (at most 128 bytes)"},
      {"open id one byte over", "/Tavrin/Login", LoginForm(std::string(129, 'a')),
       "field too long: open_id (at most 128 bytes)"},
      {"union id one byte over", "/Tavrin/Login", LoginForm("p1", std::string(129, 'u')),
       "field too long: union_id (at most 128 bytes)"},
      {"a name of 86 Chinese characters", "/Tavrin/Login", LoginForm("p1", "u", longName),
       "field too long: tap_name (at most 256 bytes)"},
      {"gift code",
       "/Tavrin/Code",
       {{"open_id", "p1"}, {"code", std::string(65, 'C')}},
       "field too long: code (at most 64 bytes)"},
      {"tamper report", "/Tavrin/CloudSave", UploadForm("p1", "{}", std::string(1025, 'r')),
       "field too long: error (at most 1024 bytes)"},
      {"entry report",
       "/Tavrin/EnterGame",
       {{"open_id", "p1"}, {"jinqian", "1"}, {"error", std::string(1025, 'r')}},
       "field too long: error (at most 1024 bytes)"},
      {"number with leading zeros past 11 characters",
       "/Tavrin/EnterGame",
       {{"open_id", "p1"}, {"jinqian", "000000000001"}, {"error", ""}},
       "bad number in field: jinqian"},
  });
  EXPECT_EQ(AccountCount(), 1) << "only p1 signed in";
}

TEST_F(FormLimitsTest, FieldsAtTheirLimitAreAccepted) {
  std::string name;
  for (int i = 0; i < 85; ++i) name += "侠";  // 255 bytes
  EXPECT_EQ(Post("/Tavrin/Login", LoginForm(std::string(128, 'a'), std::string(128, 'u'), name)),
            "200#0#0#0#");
  EXPECT_EQ(Post("/Tavrin/EnterGame", {{"open_id", "p1"}, {"jinqian", "-2147483648"}, {"error", ""}}),
            "Success");
  EXPECT_EQ(Post("/Tavrin/Code", {{"open_id", "p1"}, {"code", std::string(64, 'C')}}), "404#兑换码无效");
}

TEST_F(FormLimitsTest, CloudCopyMayUseTheWholeBodyLimit) {
  const std::string content = R"({"a":")" + std::string(1000000, 'a') + R"("})";
  EXPECT_EQ(Post("/Tavrin/CloudSave", UploadForm("p1", content)), "Success");
  EXPECT_EQ(Post("/Tavrin/LoadCloud", {{"open_id", "p1"}, {"update_code", "20"}}), content);
}

TEST_F(FormLimitsTest, ControlCharactersAreRefusedInIdentifiersNamesAndCodes) {
  using namespace std::string_literals;
  ExpectRefused({
      {"NUL in an open id", "/Tavrin/Login",
       LoginForm("p\0"
                 "1"s),
       "control character in field: open_id"},
      {"tab in a union id", "/Tavrin/Login", LoginForm("p1", "u\tu"), "control character in field: union_id"},
      {"DEL in a name", "/Tavrin/Login", LoginForm("p1", "u", "侠\x7F"),
       "control character in field: tap_name"},
      {"C1 control (U+0085) in a name", "/Tavrin/Login", LoginForm("p1", "u", "侠\xC2\x85"),
       "control character in field: tap_name"},
      {"line end in a gift code",
       "/Tavrin/Code",
       {{"open_id", "p1"}, {"code", "A\nB"}},
       "control character in field: code"},
      {"NUL in the open id of an entry",
       "/Tavrin/EnterGame",
       {{"open_id", "p1\0"s}, {"jinqian", "1"}, {"error", ""}},
       "control character in field: open_id"},
      {"escape in a tamper report", "/Tavrin/CloudSave", UploadForm("p1", "{}", "\x1B[2J"),
       "control character in field: error"},
  });
  EXPECT_EQ(AccountCount(), 1) << "only p1 signed in";
}

TEST_F(FormLimitsTest, PrintableTextBeyondAsciiIsKept) {
  // U+00A0 (C2 A0) is the first character after the C1 controls.
  EXPECT_EQ(Post("/Tavrin/Login", LoginForm("p2", "u", "侠\xC2\xA0客 & 友=#+")), "200#0#0#0#");
}

TEST_F(FormLimitsTest, FormsHoldAtMostSixteenFields) {
  Fields sixteen = LoginForm("p1");
  for (int i = 0; sixteen.size() < 16; ++i) sixteen.emplace_back("extra" + std::to_string(i), "x");
  EXPECT_EQ(Post("/Tavrin/Login", sixteen), "200#0#0#0#") << "unknown fields are ignored";
  Fields seventeen = sixteen;
  seventeen.emplace_back("one_more", "x");
  ExpectRefused({{"seventeen fields", "/Tavrin/Login", seventeen, "too many fields (at most 16)"}});
}

TEST_F(FormLimitsTest, MegabyteOfShortDistinctNamesIsRefusedAsTooManyFields) {
  std::string body;
  for (int i = 0; body.size() < 1000000; ++i) {
    body += 'n';
    body += std::to_string(i);
    body += "=&";
  }
  auto result = PostRaw("/Tavrin/Login", body);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 400);
  EXPECT_EQ(result->body, "too many fields (at most 16)");
  // Empty pairs are no fields.
  auto separators = PostRaw("/Tavrin/Login", std::string(1000000, '&') + EncodeForm(LoginForm("p1")));
  ASSERT_TRUE(separators);
  EXPECT_EQ(separators->body, "200#0#0#0#");
}

}  // namespace
}  // namespace server_test
