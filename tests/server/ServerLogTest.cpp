#include <chrono>
#include <string>
#include <vector>

#include "tests/server/RawConnection.h"
#include "tests/server/ServerFixture.h"

namespace server_test {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// Whatever a client puts in its path, a request makes one line of the log.
TEST_F(ServerTest, ControlCharactersInARequestPathCannotForgeALogLine) {
  StartServer();
  struct Case {
    const char* sent;
    const char* logged;
  };
  const Case cases[] = {
      {"%0A", "\\x0a"}, {"%0D%0A", "\\x0d\\x0a"}, {"%0D", "\\x0d"},         {"%1B[2J", "\\x1b[2J"},
      {"%09", "\\x09"}, {"%7F", "\\x7f"},         {"%C2%85", "\\xc2\\x85"}, {"%E4%BE%A0", "侠"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    const size_t before = Lines(Log()).size();
    RawConnection client(port_);
    ASSERT_TRUE(client.Send(std::string("POST /Tavrin/Login") + c.sent +
                            "POST%20/Tavrin/Code%20200 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n"
                            "Connection: close\r\n\r\n"));
    bool closed = false;
    EXPECT_EQ(client.ReadUntilClosed(5s, closed).substr(0, 12), "HTTP/1.1 404");
    const std::vector<std::string> lines = Lines(Log());
    ASSERT_EQ(lines.size(), before + 1) << Log();
    EXPECT_EQ(lines.back(), std::string("POST /Tavrin/Login") + c.logged + "POST /Tavrin/Code 200 404");
  }
}

}  // namespace
}  // namespace server_test
