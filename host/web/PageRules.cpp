/*
 * Pure functions that answer three questions for the page from their arguments and the constants
 * below: how many pixels the canvas gets, which address a browser is given, and how many parts of
 * the asset pack a screen waits for. They keep no state, so the order of calls does not matter.
 */
#include "host/web/PageRules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kMostPerDesignPoint = 2.0;
const std::string kStoreAppLink = "market://details?id=";
// The store's web page of an app, as the bridge's other store addresses are written.
const std::string kStoreWebPage = "https://apps.fairyday.org/app/";

// The screens whose next screens are all in the first two parts.
const std::array<const char*, 6> kFrontScreens = {"Scene_Home",      "Scene_DailyBonus", "Scene_Age",
                                                  "Scene_Selection", "Scene_Parents",    "Scene_Goodnight"};

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool isAppId(const std::string& id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
  });
}

}  // namespace

BackingSize backingSize(eng::Size css, double pixelRatio, eng::Size design) {
  // Written as !(x > 0) so that a NaN side is turned away along with zero and negative ones.
  if (!(css.width > 0) || !(css.height > 0) || !std::isfinite(css.width) || !std::isfinite(css.height))
    return {1, 1};
  double ratio = std::isfinite(pixelRatio) && pixelRatio > 0 ? pixelRatio : 1.0;
  // One ratio serves both sides, so the shape is kept. With css 400x800, pixelRatio 3 and design
  // 640x1096 the limits are 3.2 and 2.74; 2.74 wins and gives 1096x2192.
  ratio = std::min({ratio, kMostPerDesignPoint * design.width / css.width,
                    kMostPerDesignPoint * design.height / css.height});
  return {std::max(1, int(std::lround(css.width * ratio))),
          std::max(1, int(std::lround(css.height * ratio)))};
}

std::optional<std::string> browserAddress(const std::string& url) {
  for (const char* scheme : {"https://", "http://"})
    if (startsWith(url, scheme) && url.size() > std::char_traits<char>::length(scheme)) return url;
  if (startsWith(url, kStoreAppLink)) {
    const std::string id = url.substr(kStoreAppLink.size());
    // An id with anything after it, such as "a.b&x=1", fails here and yields no address.
    if (isAppId(id)) return kStoreWebPage + id;
  }
  return std::nullopt;
}

int packPartsToLeave(const std::string& screen) {
  for (const char* front : kFrontScreens)
    if (screen == front) return 2;
  return kPackParts;
}
