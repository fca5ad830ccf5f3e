// The stored JSON form of shoes: the exact bytes written, reading them back
// byte for byte, and what the strict reader refuses.

#include "history/VaroHistoryCodec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

using history::LocalDateTime;
using history::VaroHistory;
using history::VaroHistoryData;
using history::VaroHistoryMarkType;
using testing::HasSubstr;

namespace {

// Spelled exactly as the writer puts it, in member order and without spaces. The expected outputs
// and withChange are both built on it, so a change to the stored form has to be made here too.
constexpr const char* kTieHand =
    R"({"Win":true,"PlayerPair":true,"BankerPair":true,"Natural":false,"MarkType":2})";

// Goes through the setters. A time that is not a real one is refused by setCreationTime, which
// marks the calling test as failed but still returns the shoe.
VaroHistory shoe(std::string title, std::string memo, LocalDateTime time,
                 std::vector<VaroHistoryData> results) {
  VaroHistory history;
  history.setTitle(std::move(title));
  history.setMemo(std::move(memo));
  EXPECT_TRUE(history.setCreationTime(time));
  history.setResults(std::move(results));
  return history;
}

// Shoes of every kind of hand, with titles and memos in every kind of text.
std::vector<VaroHistory> mixedShoes(unsigned seed, int count) {
  // A fixed seed gives the same sequence on each run, so a failing round trip can be repeated.
  std::mt19937 random(seed);
  const char* texts[] = {"",
                         "Shoe 1,234",
                         "\xe7\x89\x8c\xe9\x9d\xb4 \xe7\xac\xac"
                         "3\xe6\xa1\x8c",
                         "quote \" backslash \\ newline \n end",
                         "tab\there \x01\x1f",
                         "\xe5\xa5\xbd\xe8\xb7\xaf \xf0\x9f\x91\x8d"};
  std::vector<VaroHistory> shoes;
  for (int i = 0; i < count; ++i) {
    // Gives 0 to 99 hands, so a shoe without any can occur.
    std::vector<VaroHistoryData> hands(random() % 100);
    for (VaroHistoryData& hand : hands) {
      // The four low bits become the flags and the remainder by 3 the mark. For bits = 5 that is
      // Win and BankerPair set, the other two clear, and 5 % 3 = 2, a Tie. The mark must stay
      // within the enum, as other values do not come back unchanged.
      const unsigned bits = random();
      hand = {bool(bits & 1), bool(bits & 2), bool(bits & 4), bool(bits & 8),
              static_cast<VaroHistoryMarkType>(bits % 3)};
    }
    // Each part stays in range, and days end at 28 so that they exist in every month. For i = 59
    // the time is 12/04/2022 11:59:53.
    const LocalDateTime time{2019 + i % 7, 1 + i % 12, 1 + i % 28, i % 24, i % 60, (i * 7) % 60};
    shoes.push_back(shoe(texts[random() % std::size(texts)], texts[random() % std::size(texts)],
                         time, std::move(hands)));
  }
  return shoes;
}

// Compares whole strings, so member order, spacing and number form are all fixed by it. The
// default shoe is included because its year 1 time must also be written as a date the reader
// accepts.
TEST(VaroHistoryCodec, WritesTheExactCompactForm) {
  const VaroHistory tie = shoe("Shoe 1", "Memo", {2019, 3, 7, 21, 5, 9},
                               {{true, true, true, false, VaroHistoryMarkType::Tie},
                                {false, false, false, true, VaroHistoryMarkType::Banker}});
  const std::string expected =
      std::string(
          R"({"Title":"Shoe 1","Memo":"Memo","CreationTime":"03/07/2019 21:05:09","Results":[)") +
      kTieHand +
      R"(,{"Win":false,"PlayerPair":false,"BankerPair":false,"Natural":true,"MarkType":1}]})";
  EXPECT_EQ(history::writeHistory(tie), expected);
  EXPECT_EQ(history::writeHistories({tie, VaroHistory()}),
            "[" + expected +
                R"(,{"Title":"","Memo":"","CreationTime":"01/01/0001 00:00:00","Results":[]}])");
  EXPECT_EQ(history::writeHistories({}), "[]");
}

// Two comparisons are needed: equal shoes show that no value was lost, and equal text shows that
// writing is stable. The loop repeats the round trip through the single-shoe functions.
TEST(VaroHistoryCodec, WriteReadWriteGivesTheSameBytes) {
  const std::vector<VaroHistory> shoes = mixedShoes(3, 60);
  const std::string text = history::writeHistories(shoes);
  std::vector<VaroHistory> back;
  std::string error;
  ASSERT_TRUE(history::readHistories(text, back, &error)) << error;
  EXPECT_EQ(back, shoes);
  EXPECT_EQ(history::writeHistories(back), text);

  for (const VaroHistory& one : shoes) {
    VaroHistory read;
    ASSERT_TRUE(history::readHistory(history::writeHistory(one), read, &error)) << error;
    EXPECT_EQ(read, one);
  }
}

TEST(VaroHistoryCodec, ReadsAnyMemberOrderSpacingAndEscapes) {
  const std::string text = R"( [ { "Results" : [ { "MarkType" : 2 , "Natural" : false ,
      "BankerPair" : true , "PlayerPair" : true , "Win" : true } ] ,
      "CreationTime" : "03\/07\/2019 21:05:09" , "Memo" : "\u725c\u9774 \ud83d\udc4d" ,
      "\u0054itle" : "No. 7" } ] )";
  std::vector<VaroHistory> shoes;
  std::string error;
  ASSERT_TRUE(history::readHistories(text, shoes, &error)) << error;
  ASSERT_EQ(shoes.size(), 1u);
  EXPECT_EQ(shoes[0],
            shoe("No. 7", "\xe7\x89\x9c\xe9\x9d\xb4 \xf0\x9f\x91\x8d", {2019, 3, 7, 21, 5, 9},
                 {{true, true, true, false, VaroHistoryMarkType::Tie}}));
  // Writing does not keep the input's layout: the members return to their fixed order, the spaces
  // go, and the escaped characters come out as plain UTF-8.
  EXPECT_EQ(history::writeHistory(shoes[0]),
            "{\"Title\":\"No. 7\",\"Memo\":\"\xe7\x89\x9c\xe9\x9d\xb4 \xf0\x9f\x91\x8d\","
            "\"CreationTime\":\"03/07/2019 21:05:09\",\"Results\":[" +
                std::string(kTieHand) + "]}");
}

// A valid one-shoe list with one hand, with `from` replaced by `to`.
std::string withChange(const std::string& from, const std::string& to) {
  // Only the first match is replaced, so `from` has to be specific enough to hit the intended
  // place. If it is absent, the expectation fails and replace then throws std::out_of_range.
  std::string text =
      R"([{"Title":"T","Memo":"M","CreationTime":"03/07/2019 21:05:09","Results":[)" +
      std::string(kTieHand) + "]}]";
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(VaroHistoryCodec, RefusesWhatIsNotTheStoredFormAndLeavesTheListAlone) {
  // `says` need only be part of the error message. An empty one matches any message, for cases
  // where just the refusal counts.
  struct Case {
    std::string text;
    std::string says;
  };
  const Case cases[] = {
      {withChange("\"MarkType\":2", "\"MarkType\":3"), "MarkType must be 0, 1 or 2"},
      {withChange("\"MarkType\":2", "\"MarkType\":-1"), "unsigned integer"},
      {withChange("\"MarkType\":2", "\"MarkType\":2.0"), "unsigned integer"},
      {withChange("\"MarkType\":2", "\"MarkType\":\"2\""), "unsigned integer"},
      {withChange("\"MarkType\":2", "\"MarkType\":null"), "unsigned integer"},
      {withChange("\"Win\":true", "\"Win\":1"), "expected true or false"},
      {withChange("\"Win\":true", "\"Win\":\"true\""), "expected true or false"},
      {withChange("\"Win\":true,", ""), "missing member \"Win\""},
      {withChange("\"Win\":true", "\"Win\":true,\"Win\":true"), "\"Win\" appears twice"},
      {withChange("\"Win\":true", "\"Win\":true,\"Extra\":0"), "unknown member \"Extra\""},
      {withChange("\"Memo\":\"M\",", ""), "missing member \"Memo\""},
      {withChange("\"Memo\":\"M\"", "\"Memo\":null"), "expected a string"},
      {withChange("\"Title\":\"T\"", "\"Title\":\"T\",\"title\":\"T\""),
       "unknown member \"title\""},
      {withChange("03/07/2019 21:05:09", "02/29/2019 21:05:09"), "CreationTime"},
      {withChange("03/07/2019 21:05:09", "2019-03-07 21:05:09"), "CreationTime"},
      {withChange("03/07/2019 21:05:09", "03/07/2019 21:05:09.750"), "CreationTime"},
      {withChange("\"Results\":[", "\"Results\":{\"0\":"), "expected an array"},
      {withChange("]}]", "]}"), ""},
      {withChange("]}]", "]}],"), ""},
      {withChange("]}]", "]}]x"), ""},
      {withChange("\"T\"", "\"\xff\""), "invalid UTF-8"},
      {"{}", "expected an array"},
      {"[[]]", "expected an object"},
      {"[1]", "expected an object"},
      {"", "Empty"},
  };
  // The list starts with two shoes rather than none, so a reader that cleared it or added to it
  // before failing would be noticed.
  const std::vector<VaroHistory> before = mixedShoes(1, 2);
  for (const Case& c : cases) {
    std::vector<VaroHistory> list = before;
    std::string error;
    EXPECT_FALSE(history::readHistories(c.text, list, &error)) << c.text;
    EXPECT_THAT(error, HasSubstr(c.says)) << c.text;
    EXPECT_EQ(list, before) << c.text;
  }
  VaroHistory one = before[0];
  EXPECT_FALSE(history::readHistory("[" + history::writeHistory(one) + "]", one, nullptr));
  // substr(1) drops the opening bracket so that the text starts with an object, as the single-shoe
  // reader expects. Passing nullptr shows that the error text is optional.
  EXPECT_FALSE(
      history::readHistory(withChange("\"MarkType\":2", "\"MarkType\":7").substr(1), one, nullptr));
  EXPECT_EQ(one, before[0]);
}

// The strict reader refuses both invalid UTF-8 and an unknown MarkType, so the writer has to
// replace them; otherwise one odd shoe would make its whole list unreadable.
TEST(VaroHistoryCodec, WhatCannotBeStoredIsWrittenSoThatItReadsBack) {
  // Invalid UTF-8 in a title becomes U+FFFD; a MarkType outside the enum, Player.
  VaroHistory odd = shoe("a\xff", "", {2019, 3, 7, 21, 5, 9},
                         {{false, false, false, false, static_cast<VaroHistoryMarkType>(9)}});
  VaroHistory back;
  std::string error;
  ASSERT_TRUE(history::readHistory(history::writeHistory(odd), back, &error)) << error;
  EXPECT_EQ(back.Title(), "a\xef\xbf\xbd");
  EXPECT_EQ(back.Results().at(0).MarkType, VaroHistoryMarkType::Player);
  // And a time that is no time never gets in.
  EXPECT_FALSE(odd.setCreationTime({2019, 2, 30, 0, 0, 0}));
  // A refused time leaves the earlier one in place.
  EXPECT_EQ(odd.CreationTime(), (LocalDateTime{2019, 3, 7, 21, 5, 9}));
}

// The mark always comes first and a flag adds its word only when set, so the second hand reads
// just "Banker Natural". The date is the long form without the time of day, and no newline follows
// the last hand.
TEST(VaroHistory, DescriptionListsTheShoe) {
  const VaroHistory tie = shoe("Shoe 1", "Memo", {2019, 3, 7, 21, 5, 9},
                               {{true, true, true, false, VaroHistoryMarkType::Tie},
                                {false, false, false, true, VaroHistoryMarkType::Banker}});
  EXPECT_EQ(tie.Description(),
            "Title : Shoe 1\nMemo : Memo\nCreationTime : Thursday, March 7, 2019"
            "\nresult : Tie Win PlayerPair BankerPair\nresult : Banker Natural");
}

}  // namespace
