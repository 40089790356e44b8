#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/SignIn.h"

namespace platform {

// What the local sign-in does when asked, for tests and for reproducing a report:
//   ""                   the normal flow
//   "cancel"             the player cancels the interactive login
//   "fail[:TEXT]"        the interactive login fails (with TEXT as its error)
//   "query-error[:TEXT]" asking for the current account fails
struct SignInScript {
  enum class Mode { Normal, CancelLogin, FailLogin, FailQuery };
  Mode mode = Mode::Normal;
  std::string message;

  static std::optional<SignInScript> Parse(std::string_view text, std::string& error);
};

// The sign-in SDK of a local installation: the account lives in a file of the data folder, so a
// returning player is signed in without a login; the interactive login creates a new account
// (generated open id and union id, a player name) and remembers it.
class SignInLocal : public SignIn {
 public:
  static constexpr std::string_view kAccountFile = "SignInAccount.json";
  static constexpr int kCompliancePassed = 0;
  static constexpr int kComplianceRefused = 1;

  // Shows the update notice in the game's own UI, which this layer cannot reach.
  using UpdatePromptPresenter = std::function<void(std::function<void()> onCancel)>;

  explicit SignInLocal(DataFolder folder, SignInScript script = {});

  void SetUpdatePromptPresenter(UpdatePromptPresenter presenter) { presenter_ = std::move(presenter); }

  void Init(const SignInOptions& options) override;
  void RegisterComplianceCallback(ComplianceCallback callback) override;
  void StartCompliance(const std::string& unionId) override;
  void GetCurrentAccount(QueryDone done) override;
  void Login(const std::vector<std::string>& scopes, LoginDone done) override;
  void ShowUpdatePrompt(std::function<void()> onCancel) override;

  bool initialised() const { return initialised_; }
  const std::vector<std::string>& lastLoginScopes() const { return lastScopes_; }
  const SignInOptions& options() const { return options_; }

 private:
  AccountQueryResult ReadAccount() const;
  bool WriteAccount(const SignInAccount& account, std::string& error) const;
  static SignInAccount NewAccount();

  DataFolder folder_;
  SignInScript script_;
  SignInOptions options_;
  bool initialised_ = false;
  ComplianceCallback compliance_;
  UpdatePromptPresenter presenter_;
  std::vector<std::string> lastScopes_;
};

// The account file (SignInAccount.json): a JSON object of the three strings openId, unionId and name.
// A file of any other form, or with an empty id, holds no account.
std::string SignInAccountText(const SignInAccount& account);
std::optional<SignInAccount> ParseSignInAccount(std::string_view text);

}  // namespace platform
