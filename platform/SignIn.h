#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The signed-in platform account.
struct SignInAccount {
  std::string openId;
  std::string unionId;
  std::string name;
};

struct SignInOptions {
  std::string clientId;
  std::string clientToken;  // a secret: never logged
  // Age-compliance options.
  bool showSwitchAccount = false;
  bool useAgeRange = true;
};

// The current-account query: failed with an error text, or done with an account or none.
struct AccountQueryResult {
  bool failed = false;
  std::string error;
  std::optional<SignInAccount> account;
};

enum class LoginStatus { Success, Cancelled, Failed };

struct LoginResult {
  LoginStatus status = LoginStatus::Failed;
  SignInAccount account;  // Success only
  std::string error;      // Failed only
};

// The platform's sign-in SDK as the game uses it. Every result arrives on the main thread in a
// later frame, as an awaited SDK call would resume. Main thread only.
class SignIn {
 public:
  using ComplianceCallback = std::function<void(int code, const std::string& message)>;
  using QueryDone = std::function<void(const AccountQueryResult&)>;
  using LoginDone = std::function<void(const LoginResult&)>;

  virtual ~SignIn() = default;

  virtual void Init(const SignInOptions& options) = 0;
  virtual void RegisterComplianceCallback(ComplianceCallback callback) = 0;
  // Age compliance for the account; its outcome goes to the compliance callback.
  virtual void StartCompliance(const std::string& unionId) = 0;
  virtual void GetCurrentAccount(QueryDone done) = 0;
  // The interactive login asking for the given permission scopes.
  virtual void Login(const std::vector<std::string>& scopes, LoginDone done) = 0;
  // Tells the player a newer version is out; onCancel runs when they dismiss it.
  virtual void ShowUpdatePrompt(std::function<void()> onCancel) = 0;
};

// The installed SDK (the local stand-in unless the program installs another).
SignIn& SignInSdk();
void InstallSignIn(std::unique_ptr<SignIn> sdk);

}  // namespace platform
