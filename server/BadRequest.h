#pragma once

#include <stdexcept>
#include <string>

namespace server {

// A request the server cannot accept as sent (bad form, missing field, bad number):
// answered with a 4xx status and the message as plain text.
class BadRequest : public std::runtime_error {
 public:
  explicit BadRequest(const std::string& message, int status = 400)
      : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

}  // namespace server
