#pragma once

// The bonus schedule sits below the screens, beside the day counter that stops at it.
#include "store/BonusSchedule.h"
