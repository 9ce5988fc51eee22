#pragma once

#include <string>

struct SDL_Renderer;

// Writes the renderer's current frame as a PNG at `path`, a relative path below the working folder.
// The picture is encoded in memory, written to a temporary file beside its target and renamed over
// it, so a failed write (a full disk) leaves no half-written picture behind. Folders on the way are
// made; none is entered through a symlink. False, with the reason, when the picture is not written.
bool writeShot(SDL_Renderer* renderer, const std::string& path, std::string& error);
