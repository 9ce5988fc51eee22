/*
 * Checks three rules of the web page: the pixel size of the canvas, the address a link opens in
 * the browser, and how many pack parts a screen needs before the player may leave it. Each rule is
 * a plain function called with literal input, so the cases share no state and may run in any
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "host/web/PageRules.h"

namespace {

// The size limit is twice this in each direction: 1280 columns and 2192 rows.
const eng::Size kDesign{640, 1096};

struct BackingCase {
  const char* name;
  eng::Size css;
  double ratio;
  BackingSize want;
};

class Backing : public ::testing::TestWithParam<BackingCase> {};

TEST_P(Backing, OnePixelPerDevicePixelWithinTwiceTheCanvas) {
  const BackingCase& c = GetParam();
  EXPECT_EQ(backingSize(c.css, c.ratio, kDesign), c.want);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Sizes are CSS size times ratio, rounded: 393 x 851 at 1.1 is 432.3 x 936.1, so 432 x 936.
// Sideways, 915 x 412 at 2.625 gives about 2402 x 1082; the width is cut to 1280 and the height
// shrinks by the same factor to 576. A canvas with no size or an infinite one yields 1 x 1, not
// zero or an overflowing number.
INSTANTIATE_TEST_SUITE_P(
    PageRules, Backing,
    ::testing::Values(BackingCase{"PhoneAt3", {360, 640}, 3, {1080, 1920}},
                      // 1082 x 2402 would pass 2192 rows: the same shape, scaled down to fit.
                      BackingCase{"TallPhoneCapped", {412, 915}, 2.625, {987, 2192}},
                      BackingCase{"DesktopAt1", {540, 925}, 1, {540, 925}},
                      BackingCase{"FractionalRatioRounds", {393, 851}, 1.1, {432, 936}},
                      BackingCase{"SidewaysCappedByWidth", {915, 412}, 2.625, {1280, 576}},
                      BackingCase{"NoRatioCountsAsOne", {360, 640}, 0, {360, 640}},
                      BackingCase{"NaNRatioCountsAsOne", {360, 640}, kNaN, {360, 640}},
                      BackingCase{"NoCanvasYet", {0, 0}, 3, {1, 1}},
                      BackingCase{"EndlessCanvas", {kInf, 640}, 3, {1, 1}}),
    [](const ::testing::TestParamInfo<BackingCase>& row) { return std::string(row.param.name); });

struct AddressCase {
  const char* name;
  const char* url;
  const char* want;  // nullptr: no browser can open it
};

class Address : public ::testing::TestWithParam<AddressCase> {};

TEST_P(Address, WebAddressesAsTheyAreStoreLinksAsTheirWebPage) {
  const AddressCase& c = GetParam();
  const auto got = browserAddress(c.url);
  // The fallback text turns a wrongly refused address into a readable mismatch instead of an
  // exception from an empty optional.
  if (c.want)
    EXPECT_EQ(got.value_or("(none)"), c.want);
  else
    EXPECT_FALSE(got.has_value()) << *got;
}

// A store link is accepted when it is exactly the details form with an id, which then becomes the
// last part of the web page's path. A scheme with nothing after it is refused.
INSTANTIATE_TEST_SUITE_P(
    PageRules, Address,
    ::testing::Values(
        AddressCase{"Https", "https://apps.fairyday.org/studio", "https://apps.fairyday.org/studio"},
        AddressCase{"Http", "http://example.org/", "http://example.org/"},
        AddressCase{"StoreLink", "market://details?id=org.fairyday.game",
                    "https://apps.fairyday.org/app/org.fairyday.game"},
        AddressCase{"StoreLinkWithoutApp", "market://details?id=", nullptr},
        // Whatever follows the id could change the page's address: refused.
        AddressCase{"StoreLinkWithMore", "market://details?id=org.fairyday.game&x=/../y", nullptr},
        AddressCase{"OtherStoreLink", "market://search?q=fairy", nullptr},
        AddressCase{"Script", "javascript:alert(1)", nullptr}, AddressCase{"SchemeOnly", "https://", nullptr},
        AddressCase{"Empty", "", nullptr}),
    [](const ::testing::TestParamInfo<AddressCase>& row) { return std::string(row.param.name); });

// Names are matched exactly, so "scene_home" does not count as the home screen. An empty or
// unlisted name falls back to kPackParts, the cautious answer for a newly added screen.
TEST(PackParts, TheFrontScreensLeaveWithTwoPartsEveryOtherScreenWithAll) {
  for (const char* front :
       {"Scene_Home", "Scene_DailyBonus", "Scene_Age", "Scene_Selection", "Scene_Parents", "Scene_Goodnight"})
    EXPECT_EQ(packPartsToLeave(front), 2) << front;
  // The loading screen leads to a level; a level, a mini-game or the host's video to anything.
  for (const char* other : {"Scene_Loading", "Scene_Collect_Things", "Reward_Video", "", "scene_home"})
    EXPECT_EQ(packPartsToLeave(other), kPackParts) << other;
}

}  // namespace
