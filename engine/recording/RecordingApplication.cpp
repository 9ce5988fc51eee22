#include "engine/recording/RecordingApplication.h"

#include "engine/core/EventLog.h"

namespace eng {

void RecordingApplication::openURL(const std::string& url) {
  log_.emit("url", {{"url", url}});
  inner_.openURL(url);
}

}  // namespace eng
