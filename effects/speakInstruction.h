#pragma once

#include <string>

namespace eng {
class Node;
}  // namespace eng

// The one way a screen speaks what it asks of the child: `file` plays once, `delay` game seconds from
// now (when the words it says appear), whatever the music switch says, like every effect. A line
// still speaking stops when the back key is released, when another screen covers or replaces this
// one, or when the screen speaks its next line; a line that was stopped before it began never comes.
void speakInstruction(eng::Node& screen, const std::string& file, double delay = 0);

// A praise line, played at once. One voice speaks at a time: it cuts the instruction still speaking,
// and an instruction due while it speaks waits until it has ended.
void speakPraise(eng::Node& at, const std::string& file);
