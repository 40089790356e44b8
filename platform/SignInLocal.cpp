#include "platform/SignInLocal.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "platform/Guid.h"

namespace platform {
namespace {

constexpr size_t kMaxAccountBytes = 64 * 1024;

std::string WithoutDashes(std::string guid) {
  std::erase(guid, '-');
  return guid;
}

template <class Result, class Done>
void Deliver(Done done, Result result) {
  if (!done) return;
  engine::PostToMainThread([done = std::move(done), result = std::move(result)] { done(result); });
}

}  // namespace

std::optional<SignInScript> SignInScript::Parse(std::string_view text, std::string& error) {
  SignInScript script;
  size_t colon = text.find(':');
  std::string_view word = text.substr(0, colon);
  if (colon != std::string_view::npos) script.message = std::string(text.substr(colon + 1));
  if (word.empty() && colon == std::string_view::npos) return script;
  if (word == "cancel" && colon == std::string_view::npos) {
    script.mode = Mode::CancelLogin;
  } else if (word == "fail") {
    script.mode = Mode::FailLogin;
    if (script.message.empty()) script.message = "login failed";
  } else if (word == "query-error") {
    script.mode = Mode::FailQuery;
    if (script.message.empty()) script.message = "account query failed";
  } else {
    error =
        "unknown sign-in script \"" + std::string(text) + "\" (cancel, fail[:TEXT] or query-error[:TEXT])";
    return std::nullopt;
  }
  return script;
}

SignInLocal::SignInLocal(DataFolder folder, SignInScript script)
    : folder_(std::move(folder)), script_(std::move(script)) {}

void SignInLocal::Init(const SignInOptions& options) {
  options_ = options;
  initialised_ = true;
  engine::Log("sign-in: initialised");
}

void SignInLocal::RegisterComplianceCallback(ComplianceCallback callback) {
  compliance_ = std::move(callback);
}

void SignInLocal::StartCompliance(const std::string& unionId) {
  if (!compliance_) return;
  // A local account has no age on record; it is treated as an adult's.
  bool passed = initialised_ && !unionId.empty();
  int code = passed ? kCompliancePassed : kComplianceRefused;
  std::string message = passed ? "compliance passed" : "compliance needs a signed-in account";
  engine::PostToMainThread([callback = compliance_, code, message] { callback(code, message); });
}

void SignInLocal::GetCurrentAccount(QueryDone done) {
  AccountQueryResult result;
  if (!initialised_) {
    result.failed = true;
    result.error = "sign-in is not initialised";
  } else if (script_.mode == SignInScript::Mode::FailQuery) {
    result.failed = true;
    result.error = script_.message;
  } else {
    result = ReadAccount();
  }
  Deliver(std::move(done), std::move(result));
}

void SignInLocal::Login(const std::vector<std::string>& scopes, LoginDone done) {
  lastScopes_ = scopes;
  LoginResult result;
  if (!initialised_) {
    result.error = "sign-in is not initialised";
  } else if (script_.mode == SignInScript::Mode::CancelLogin) {
    result.status = LoginStatus::Cancelled;
  } else if (script_.mode == SignInScript::Mode::FailLogin) {
    result.error = script_.message;
  } else {
    SignInAccount account = NewAccount();
    if (WriteAccount(account, result.error)) {
      result.status = LoginStatus::Success;
      result.account = std::move(account);
    }
  }
  Deliver(std::move(done), std::move(result));
}

void SignInLocal::ShowUpdatePrompt(std::function<void()> onCancel) {
  if (!presenter_) {
    engine::LogWarning("sign-in: a newer version is out, but there is no screen to say so");
    return;
  }
  presenter_(std::move(onCancel));
}

AccountQueryResult SignInLocal::ReadAccount() const {
  AccountQueryResult result;
  FileRead read = folder_.Read(kAccountFile, kMaxAccountBytes);
  if (read.status == ReadStatus::Missing) return result;
  // An account that cannot be read is reported, never replaced: its open id links the player's
  // cloud copy on the server.
  if (read.status == ReadStatus::Failed) {
    result.failed = true;
    result.error = "账号文件无法读取: " + read.error;
    return result;
  }
  std::optional<SignInAccount> account = ParseSignInAccount(
      std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
  if (!account) {
    result.failed = true;
    result.error = "账号文件已损坏: " + folder_.PathOf(kAccountFile).string();
    return result;
  }
  result.account = std::move(*account);
  return result;
}

bool SignInLocal::WriteAccount(const SignInAccount& account, std::string& error) const {
  if (!folder_.Create(&error)) return false;
  const std::string text = SignInAccountText(account);
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  return folder_.ReplaceAtomically(kAccountFile, bytes, &error);
}

SignInAccount SignInLocal::NewAccount() {
  SignInAccount account;
  account.openId = WithoutDashes(NewGuid());
  account.unionId = WithoutDashes(NewGuid());
  account.name = "玩家" + account.unionId.substr(0, 6);
  return account;
}

std::string SignInAccountText(const SignInAccount& account) {
  return nlohmann::json{{"openId", account.openId}, {"unionId", account.unionId}, {"name", account.name}}
      .dump(2);
}

std::optional<SignInAccount> ParseSignInAccount(std::string_view text) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  auto field = [&json](const char* key) -> std::optional<std::string> {
    if (!json.is_object() || !json.contains(key) || !json[key].is_string()) return std::nullopt;
    return json[key].get<std::string>();
  };
  std::optional<std::string> openId = field("openId"), unionId = field("unionId"), name = field("name");
  if (!openId || !unionId || !name || openId->empty() || unionId->empty()) return std::nullopt;
  return SignInAccount{*openId, *unionId, *name};
}

}  // namespace platform
