#pragma once

#include <string>
#include <vector>

// Where the asset pack is: the folders in FAIRYDAY_ASSETS (separated by ':') when it is set, else
// ../assets beside the program (build/assets for build/host/fairyday).
std::vector<std::string> assetFolders();
