#pragma once

#include <filesystem>

namespace fairyday {

// Where the game and the store tool keep progress unless told otherwise:
// $XDG_DATA_HOME/fairyday/progress.db, else ~/.local/share/fairyday/progress.db.
// Throws StoreError when no home folder can be found.
std::filesystem::path defaultStorePath();

}  // namespace fairyday
