#include "server/GameServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "server/BadRequest.h"

namespace server {
namespace {

constexpr const char* kTextType = "text/plain; charset=utf-8";

const char kSeed[] =
#include "server/SeedSql.inc"
    ;

void LogToStderr(std::string_view line) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace

const std::string& BuiltInSeed() {
  static const std::string seed(kSeed);
  return seed;
}

GameServer::GameServer(GameServerOptions options)
    : options_(std::move(options)),
      store_(options_.dbPath, options_.seedSql),
      service_(store_, options_.secret, options_.clock),
      http_(std::make_unique<httplib::Server>()) {
  if (!options_.log) options_.log = LogToStderr;
  http_->set_payload_max_length(options_.maxBodyBytes);
  // The library's default also sets SO_REUSEPORT, which would let a second server share the port
  // and take half of the requests to its own database.
  http_->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // Stop waits for idle kept-alive connections, so keep them short.
  http_->set_keep_alive_timeout(1);
  http_->set_logger([log = options_.log](const httplib::Request& request, const httplib::Response& response) {
    log(request.method + " " + request.path + " " + std::to_string(response.status));
  });
  http_->set_exception_handler(
      [log = options_.log](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
        std::string what = "unknown error";
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& e) {
          what = e.what();
        } catch (...) {
        }
        log("request failed: " + what);
        response.status = 500;
        response.set_content("internal server error", kTextType);
      });
  http_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (response.body.empty()) {
      response.set_content(response.status == 404 ? "no such request" : "request refused", kTextType);
    }
  });
  Route("/Tavrin/VersionCode", &GameService::VersionCode);
  Route("/Tavrin/Login", &GameService::Login);
  Route("/Tavrin/EnterGame", &GameService::EnterGame);
  Route("/Tavrin/CloudSave", &GameService::CloudSave);
  Route("/Tavrin/LoadCloud", &GameService::LoadCloud);
  Route("/Tavrin/Code", &GameService::Code);
  Route("/Common/Time", &GameService::Time);
}

GameServer::~GameServer() {
  Stop();
}

void GameServer::Route(const std::string& path, Handler handler) {
  // Bodies are read here rather than by the library, whose own form parser caps forms at 8 KiB
  // (too small for a cloud copy) and lets broken escapes through.
  http_->Post(path, [this, handler](const httplib::Request& request, httplib::Response& response,
                                    const httplib::ContentReader& reader) {
    std::string body;
    bool tooLarge = false;
    // Without either header a request has no body (the library would wait for one).
    const bool hasBody = request.has_header("Content-Length") || request.has_header("Transfer-Encoding");
    const bool read = !hasBody || reader([&](const char* data, size_t length) {
      tooLarge = body.size() + length > options_.maxBodyBytes;
      if (!tooLarge) body.append(data, length);
      return !tooLarge;
    });
    if (tooLarge || response.status == 413) {
      // The rest of the body is still on its way: close rather than read it as the next request.
      response.set_header("Connection", "close");
      response.status = 413;
      response.set_content("request body too large", kTextType);
      return;
    }
    if (!read) {
      response.status = 400;
      response.set_content("request body could not be read", kTextType);
      return;
    }
    try {
      response.set_content((service_.*handler)(FormFields::Parse(body)), kTextType);
    } catch (const BadRequest& bad) {
      response.status = bad.status();
      response.set_content(bad.what(), kTextType);
    }
  });
}

int GameServer::Start() {
  const std::string host = "127.0.0.1";
  const int port = options_.port == 0                         ? http_->bind_to_any_port(host)
                   : http_->bind_to_port(host, options_.port) ? options_.port
                                                              : -1;
  if (port <= 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(options_.port));
  port_ = port;
  auto finished = std::make_shared<std::atomic<bool>>(false);
  thread_ = std::thread([this, finished] {
    http_->listen_after_bind();
    *finished = true;
  });
  while (!http_->is_running() && !*finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!http_->is_running()) {
    thread_.join();
    throw std::runtime_error("the server stopped before accepting requests");
  }
  return port_;
}

void GameServer::Stop() {
  if (!thread_.joinable()) return;
  http_->stop();
  thread_.join();
}

}  // namespace server
