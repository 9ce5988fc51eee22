#pragma once

// The stored keys sit below the screens, beside the store and its tool, which refuses any other key.
#include "store/StoreKeys.h"
