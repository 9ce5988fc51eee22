/*
 * Sends text messages to privateMessage and reads from the engine's event log which ad calls and
 * pages they led to. Each test first builds a TestEngine, since privateMessage is handed nothing
 * but the text and has to find the engine by itself. The remove_ads value in the store decides
 * whether ad messages have any effect, while page messages work either way.
 */
#include <gtest/gtest.h>

#include "engine/backends/null/SimulatedAds.h"
#include "platform/privateMessage.h"
#include "tests/support/TestEngine.h"

namespace {

struct BridgeCase {
  const char* name;
  const char* message;
  int removeAds;
  std::vector<const char*> ready;  // slots available before the call
  std::vector<std::string> calls;  // "cache home", "show gameover", "url ..."
};

class Bridge : public ::testing::TestWithParam<BridgeCase> {};

TEST_P(Bridge, TurnsMessagesIntoPagesAndAdCalls) {
  auto ads = std::make_unique<eng::SimulatedAds>();
  // Slots are made available before the ads move into the backends, after which this pointer is
  // empty.
  for (const char* slot : GetParam().ready) ads->makeAvailable(slot);
  eng::Backends b;
  b.ads = std::move(ads);
  test::TestEngine t(std::move(b));
  t.engine().storeBackend().setInteger("remove_ads", GetParam().removeAds);
  privateMessage(GetParam().message);
  std::vector<std::string> calls;
  for (const auto& e : t.log().history()) {
    // History is in order, so a row also fixes that the missing slot is cached before the other is
    // shown. For pages just "url" is noted; the addresses are tested below.
    if (e.ev == "ad") calls.push_back(e.str("op") + " " + e.str("slot"));
    if (e.ev == "url") calls.push_back("url");
  }
  EXPECT_EQ(calls, GetParam().calls);
}

// A slot that is not ready is cached and the other one shown in its place, even when that one is
// not ready either. For remove_ads, -5 turns ads off just as 1 does.
INSTANTIATE_TEST_SUITE_P(
    Messages, Bridge,
    ::testing::Values(BridgeCase{"show2_ready", "showSlot2", 0, {"home"}, {"show home"}},
                      BridgeCase{"show2_not_ready", "showSlot2", 0, {}, {"cache home", "show gameover"}},
                      BridgeCase{"show3_ready", "showSlot3", 0, {"gameover"}, {"show gameover"}},
                      BridgeCase{
                          "show3_not_ready", "showSlot3", 0, {"home"}, {"cache gameover", "show home"}},
                      BridgeCase{"cache2", "cacheSlot2", 0, {}, {"cache home"}},
                      BridgeCase{"cache3", "cacheSlot3", 0, {}, {"cache gameover"}},
                      BridgeCase{"ads_off_show", "showSlot2", 1, {"home"}, {}},
                      BridgeCase{"ads_off_cache", "cacheSlot3", -5, {}, {}},
                      BridgeCase{"rate_with_ads_off", "rateUs", 1, {}, {"url"}},
                      BridgeCase{"more_games", "moreGames", 0, {}, {"url"}},
                      BridgeCase{"icon4", "icon4", 1, {}, {"url"}},
                      BridgeCase{"slot1_nothing", "showSlot1", 0, {"home"}, {}},
                      BridgeCase{"banner_nothing", "showSlotB", 0, {}, {}},
                      BridgeCase{"case_sensitive", "RATEUS", 0, {}, {}}, BridgeCase{"empty", "", 0, {}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Bridge, PagesAreOurOwnAndDistinct) {
  test::TestEngine t;
  for (const char* m : {"rateUs", "moreGames", "icon1", "icon2", "icon3", "icon4"}) privateMessage(m);
  auto urls = t.events("url");
  ASSERT_EQ(urls.size(), 6u);
  // Events come in the order of the messages, so the first belongs to rateUs, which opens a store
  // link; the other five are web pages.
  EXPECT_EQ(urls[0].str("url").rfind("market://details?id=", 0), 0u);
  std::set<std::string> distinct;
  for (const auto& u : urls) distinct.insert(u.str("url"));
  EXPECT_EQ(distinct.size(), 6u);
  for (std::size_t i = 1; i < urls.size(); ++i) EXPECT_EQ(urls[i].str("url").rfind("https://", 0), 0u);
}

// The first and third calls get through and the second does not, which makes two events. A flag
// read once at the start would give three.
TEST(Bridge, TheAdsFlagIsReadAfreshEachTime) {
  test::TestEngine t;
  privateMessage("cacheSlot2");
  t.engine().storeBackend().setInteger("remove_ads", 1);
  privateMessage("cacheSlot2");
  t.engine().storeBackend().setInteger("remove_ads", 0);
  privateMessage("cacheSlot2");
  EXPECT_EQ(t.events("ad").size(), 2u);
}
}  // namespace
