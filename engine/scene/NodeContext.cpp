/*
 * Keeps the list of living contexts and the installed one, shared by all nodes. Each context
 * enters the list when built and leaves it when destroyed.
 */
#include "engine/scene/NodeContext.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {
NodeContext* installed = nullptr;
std::vector<const NodeContext*> alive;
}  // namespace

NodeContext::NodeContext() { alive.push_back(this); }

NodeContext::~NodeContext() {
  if (installed == this) installed = nullptr;
  std::erase(alive, this);
}

NodeContext* NodeContext::current() { return installed; }
void NodeContext::setCurrent(NodeContext* c) { installed = c; }
// Searches by address alone, so the pointer may belong to a context already destroyed.
bool NodeContext::isAlive(const NodeContext* c) {
  return c && std::find(alive.begin(), alive.end(), c) != alive.end();
}

NodeContext::Current::Current(NodeContext& c) : previous_(installed) { installed = &c; }
// The earlier context may have been destroyed in the meantime; then none is installed.
NodeContext::Current::~Current() { installed = isAlive(previous_) ? previous_ : nullptr; }

}  // namespace eng
