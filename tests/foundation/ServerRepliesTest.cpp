#include <gtest/gtest.h>

#include "foundation/ServerReplies.h"
#include "foundation/ServerReply.h"

namespace {

TEST(ServerReplies, IntegerIsAWholeDecimalInTheIntRange) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  for (const Case& c : {Case{"1709294400", 1709294400}, Case{"0", 0}, Case{"-5", -5}, Case{" 21\r\n", 21},
                        Case{"\t2147483647 ", 2147483647}, Case{"-2147483648", -2147483647 - 1},
                        Case{"2147483648", std::nullopt}, Case{"+21", std::nullopt}, Case{"", std::nullopt},
                        Case{" \n", std::nullopt}, Case{"2 1", std::nullopt}, Case{"21x", std::nullopt},
                        Case{"0x15", std::nullopt}, Case{"1e3", std::nullopt}, Case{"２１", std::nullopt}}) {
    EXPECT_EQ(ParseReplyInt(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(ServerReplies, LoginReplyReadsFieldsOneToFour) {
  const std::optional<LoginReply> reply = ReadLoginReply("200#1#0#21#https://example.com/group");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->vip, 1);
  EXPECT_EQ(reply->refused, 0);
  EXPECT_EQ(reply->minVersionCode, 21);
  EXPECT_EQ(reply->groupLink, "https://example.com/group");
}

TEST(ServerReplies, LoginReplyFieldZeroAndTextAfterTheFifthFieldAreNotRead) {
  const std::optional<LoginReply> reply = ReadLoginReply("anything#0#2# 0 #link#more#fields");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->vip, 0);
  EXPECT_EQ(reply->refused, 2);
  EXPECT_EQ(reply->minVersionCode, 0);
  EXPECT_EQ(reply->groupLink, "link");
  const std::optional<LoginReply> noLink = ReadLoginReply("200#0#0#0#");
  ASSERT_TRUE(noLink);
  EXPECT_EQ(noLink->groupLink, "");
}

TEST(ServerReplies, LoginReplyThatBreaksItsFormIsNoReply) {
  for (const char* text : {"", "Success", "200#1#0#21", "200#1#0#x#link", "200#+1#0#0#link", "200##0#0#link",
                           "200#1#0#99999999999#link", "404#账号不存在，请重新登录"}) {
    EXPECT_FALSE(ReadLoginReply(text)) << text;
  }
}

}  // namespace
