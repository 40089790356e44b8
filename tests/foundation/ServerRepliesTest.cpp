#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(ServerReplies, GiftCodeReplyListsTheEntriesOfStatus200InOrder) {
  const std::optional<GiftCodeReply> reply = ReadGiftCodeReply("200#1&0&500$2&55&3$0&0&0");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->content, "1&0&500$2&55&3$0&0&0");
  EXPECT_EQ(reply->gifts, (std::vector<GiftReplyEntry>{{1, 0, 500}, {2, 55, 3}, {0, 0, 0}}));
}

// Kinds, ids and counts are read as they stand (the gift window judges them); text after a further
// separator is not read.
TEST(ServerReplies, GiftCodeReplyReadsNumbersAsTheyStandAndIgnoresTextAfterFurtherSeparators) {
  struct Case {
    const char* text;
    std::vector<GiftReplyEntry> gifts;
  };
  const Case cases[] = {
      {"200#", {}},
      {"200#9&-4&0", {{9, -4, 0}}},
      {"200#2&55&3&extra", {{2, 55, 3}}},
      {"200#1&0&500#more", {{1, 0, 500}}},
      {" 200 #2& 68 &1\n", {{2, 68, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<GiftCodeReply> reply = ReadGiftCodeReply(c.text);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->gifts, c.gifts);
  }
}

TEST(ServerReplies, GiftCodeRefusalCarriesItsMessageAndNoGifts) {
  const std::optional<GiftCodeReply> reply = ReadGiftCodeReply("403#兑换码已使用#ignored");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 403);
  EXPECT_EQ(reply->content, "兑换码已使用");
  EXPECT_TRUE(reply->gifts.empty());
  // A refusal's content is a message, whatever it looks like.
  const std::optional<GiftCodeReply> odd = ReadGiftCodeReply("500#1&x");
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->content, "1&x");
  EXPECT_TRUE(odd->skipped.empty());
}

// Only a reply without a status or a content field is no reply.
TEST(ServerReplies, GiftCodeReplyWithoutStatusOrContentIsNoReply) {
  for (const char* text : {"", "200", "404", "ok#1&0&5", "#1&0&5", "2.0e2#1&0&5", "+200#1&0&5"}) {
    EXPECT_FALSE(ReadGiftCodeReply(text)) << text;
  }
}

// The server has used the code up when it answers: an entry that is not three integers is set aside
// and every other entry still counts.
TEST(ServerReplies, GiftCodeReplySetsAsideTheEntriesThatAreNotThreeIntegers) {
  struct Case {
    const char* text;
    std::vector<GiftReplyEntry> gifts;
    std::vector<std::string> skipped;
  };
  const Case cases[] = {
      {"200#1&0&500$2&x&3$2&55&3", {{1, 0, 500}, {2, 55, 3}}, {"2&x&3"}},
      {"200#1&0&5$2&55", {{1, 0, 5}}, {"2&55"}},
      {"200#2&68&9999999999$1&0&300", {{1, 0, 300}}, {"2&68&9999999999"}},
      {"200#1&0&5$", {{1, 0, 5}}, {""}},
      {"200#$1&0&5", {{1, 0, 5}}, {""}},
      {"200#1&0", {}, {"1&0"}},
      {"200#1&0&x$y", {}, {"1&0&x", "y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<GiftCodeReply> reply = ReadGiftCodeReply(c.text);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->gifts, c.gifts);
    EXPECT_EQ(reply->skipped, c.skipped);
  }
}

}  // namespace
