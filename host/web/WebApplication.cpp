/*
 * Translates an address with browserAddress, tries to open it in a new tab and tells the caller at
 * once whether that worked, logging a refusal. The noopener option could not replace clearing the
 * opener afterwards: window.open then returns null, which counts as blocked here.
 */
#include "host/web/WebApplication.h"

#include <emscripten.h>

#include <cstdio>

#include "host/web/PageRules.h"

namespace {

// clang-format off
EM_JS(int, fairyday_open_tab, (const char* url), {
  var tab = null;
  try { tab = window.open(UTF8ToString(url), '_blank'); } catch (e) {}
  if (!tab) return 0;
  // The store's page gets no hold on the game's page.
  try { tab.opener = null; } catch (e) {}
  return 1;
});
// clang-format on

}  // namespace

void WebApplication::askToOpen(const std::string& url, std::function<void(bool opened)> done) {
  bool opened = false;
  if (const auto address = browserAddress(url)) {
    opened = fairyday_open_tab(address->c_str()) != 0;
    if (!opened) std::fprintf(stderr, "fairyday: the browser did not open %s\n", address->c_str());
  } else {
    std::fprintf(stderr, "fairyday: not opening %s (no browser can)\n", url.c_str());
  }
  // openURL passes an empty function, and calling one would throw.
  if (done) done(opened);
}
