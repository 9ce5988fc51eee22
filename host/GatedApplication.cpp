/*
 * Holds a link back until ask_ runs the callback; without ask_, nothing opens.
 */
#include "host/GatedApplication.h"

void GatedApplication::openURL(const std::string& url) {
  if (!ask_) return;
  ask_(url, [this, url] { opener_->openURL(url); });
}
