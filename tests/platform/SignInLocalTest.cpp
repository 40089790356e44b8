#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "platform/SignInLocal.h"
#include "tests/support/ChildProcess.h"

namespace {

using platform::AccountQueryResult;
using platform::LoginResult;
using platform::LoginStatus;
using platform::SignInLocal;
using platform::SignInScript;

class SignInLocalTest : public ::testing::Test {
 protected:
  SignInLocalTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::path(GAME_BINARY_DIR) / "sign-in-test" / info->name();
    std::filesystem::remove_all(folder_);
  }
  ~SignInLocalTest() override { std::filesystem::remove_all(folder_); }

  SignInLocal Make(SignInScript script = {}) {
    SignInLocal sdk{platform::DataFolder(folder_), script};
    sdk.Init({"localclient0000001", "secret-token", false, true});
    return sdk;
  }
  AccountQueryResult Query(SignInLocal& sdk) {
    std::optional<AccountQueryResult> result;
    sdk.GetCurrentAccount([&](const AccountQueryResult& r) { result = r; });
    EXPECT_FALSE(result) << "an SDK result resumes in a later frame";
    engine_.RunFrame(1.0f / 60);
    EXPECT_TRUE(result);
    return result.value_or(AccountQueryResult{});
  }
  LoginResult LogIn(SignInLocal& sdk) {
    std::optional<LoginResult> result;
    sdk.Login({"public_profile"}, [&](const LoginResult& r) { result = r; });
    EXPECT_FALSE(result);
    engine_.RunFrame(1.0f / 60);
    EXPECT_TRUE(result);
    return result.value_or(LoginResult{});
  }

  engine::Engine engine_;
  std::filesystem::path folder_;
};

TEST_F(SignInLocalTest, ALoginCreatesAnAccountThatIsRememberedNextTime) {
  SignInLocal first = Make();
  AccountQueryResult none = Query(first);
  EXPECT_FALSE(none.failed);
  EXPECT_FALSE(none.account);

  LoginResult login = LogIn(first);
  ASSERT_EQ(login.status, LoginStatus::Success);
  EXPECT_EQ(first.lastLoginScopes(), (std::vector<std::string>{"public_profile"}));
  EXPECT_EQ(login.account.openId.size(), 32u);
  EXPECT_EQ(login.account.unionId.size(), 32u);
  EXPECT_NE(login.account.openId, login.account.unionId);
  EXPECT_FALSE(login.account.name.empty());

  SignInLocal later = Make();  // the next start of the game
  AccountQueryResult remembered = Query(later);
  ASSERT_TRUE(remembered.account);
  EXPECT_EQ(remembered.account->openId, login.account.openId);
  EXPECT_EQ(remembered.account->unionId, login.account.unionId);
  EXPECT_EQ(remembered.account->name, login.account.name);
}

TEST_F(SignInLocalTest, ScriptedOutcomes) {
  struct Case {
    std::string script;
    LoginStatus login;
    bool queryFails;
    std::string error;
  };
  const Case cases[] = {
      {"cancel", LoginStatus::Cancelled, false, ""},
      {"fail", LoginStatus::Failed, false, "login failed"},
      {"fail:网络异常", LoginStatus::Failed, false, "网络异常"},
      {"query-error:超时", LoginStatus::Success, true, "超时"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::filesystem::remove_all(folder_);
    std::string error;
    std::optional<SignInScript> script = SignInScript::Parse(c.script, error);
    ASSERT_TRUE(script) << error;
    SignInLocal sdk = Make(*script);
    AccountQueryResult query = Query(sdk);
    EXPECT_EQ(query.failed, c.queryFails);
    if (c.queryFails) {
      EXPECT_EQ(query.error, c.error);
    }
    LoginResult login = LogIn(sdk);
    EXPECT_EQ(login.status, c.login);
    if (c.login == LoginStatus::Failed) {
      EXPECT_EQ(login.error, c.error);
    }
    EXPECT_EQ(std::filesystem::exists(folder_ / SignInLocal::kAccountFile), c.login == LoginStatus::Success);
  }
}

TEST_F(SignInLocalTest, UnknownScriptsAreRejected) {
  for (const char* text : {"cancelled", "cancel:x", ":", "QUERY-ERROR"}) {
    std::string error;
    EXPECT_FALSE(SignInScript::Parse(text, error)) << text;
    EXPECT_NE(error.find(text), std::string::npos);
  }
}

TEST_F(SignInLocalTest, ADamagedAccountFileIsReportedAndKept) {
  std::filesystem::create_directories(folder_);
  std::ofstream(folder_ / SignInLocal::kAccountFile) << "{\"openId\": 12";
  SignInLocal sdk = Make();
  AccountQueryResult query = Query(sdk);
  EXPECT_TRUE(query.failed);
  EXPECT_NE(query.error.find("账号文件已损坏"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder_ / SignInLocal::kAccountFile));
}

// Asked in a child with a time limit: an account read that waits on the pipe fails here.
TEST_F(SignInLocalTest, APipeUnderTheAccountsNameIsReportedNotWaitedOn) {
  std::filesystem::create_directories(folder_);
  const std::filesystem::path account = folder_ / SignInLocal::kAccountFile;
  ASSERT_EQ(::mkfifo(account.c_str(), 0600), 0);
  test_support::ChildOutcome outcome = test_support::RunInChild([&] {
    SignInLocal sdk = Make();
    std::optional<AccountQueryResult> result;
    sdk.GetCurrentAccount([&](const AccountQueryResult& r) { result = r; });
    engine_.RunFrame(1.0f / 60);
    if (!result) return std::string("no answer");
    return std::string(result->failed ? "failed: " : "read: ") + result->error;
  });
  ASSERT_TRUE(outcome.finished) << "the account query " << outcome.Describe();
  EXPECT_TRUE(outcome.output.starts_with("failed: 账号文件无法读取")) << outcome.output;
  EXPECT_TRUE(std::filesystem::is_fifo(account)) << "kept as it is";
}

TEST_F(SignInLocalTest, NothingWorksBeforeInit) {
  SignInLocal sdk{platform::DataFolder(folder_)};
  std::optional<AccountQueryResult> query;
  sdk.GetCurrentAccount([&](const AccountQueryResult& r) { query = r; });
  std::optional<LoginResult> login;
  sdk.Login({"public_profile"}, [&](const LoginResult& r) { login = r; });
  engine_.RunFrame(1.0f / 60);
  ASSERT_TRUE(query && login);
  EXPECT_TRUE(query->failed);
  EXPECT_EQ(login->status, LoginStatus::Failed);
}

TEST_F(SignInLocalTest, ComplianceReportsToItsCallbackAndTheUpdatePromptToItsPresenter) {
  SignInLocal sdk = Make();
  std::vector<int> codes;
  sdk.RegisterComplianceCallback([&](int code, const std::string&) { codes.push_back(code); });
  sdk.StartCompliance("union");
  sdk.StartCompliance("");
  EXPECT_TRUE(codes.empty());
  engine_.RunFrame(1.0f / 60);
  EXPECT_EQ(codes, (std::vector<int>{SignInLocal::kCompliancePassed, SignInLocal::kComplianceRefused}));

  int cancelled = 0;
  std::function<void()> shownCancel;
  sdk.SetUpdatePromptPresenter([&](std::function<void()> onCancel) { shownCancel = std::move(onCancel); });
  sdk.ShowUpdatePrompt([&] { ++cancelled; });
  ASSERT_TRUE(shownCancel);
  shownCancel();
  EXPECT_EQ(cancelled, 1);
}

}  // namespace
