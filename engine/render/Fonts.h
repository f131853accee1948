#pragma once
// Open TrueType faces, shared by labels and placeholder art. A face stays open
// once used, as opening one is the slow part of drawing text. closeAllFonts()
// closes them all and stops SDL_ttf; the desktop program calls it at exit,
// before SDL quits, and whatever is still open when the process ends is
// closed then, so no face is ever left behind.
#include <SDL_ttf.h>

#include <string>

namespace vx {

// The face of the file at the given size, opened (and SDL_ttf started) on
// first use. Null when it cannot be opened: logged once under `tag`, and not
// tried again until the fonts are closed.
TTF_Font* openFont(const std::string& path, int pointSize, const char* tag = "font");

// Closes every open face, then quits SDL_ttf when this cache started it. A
// later openFont starts afresh.
void closeAllFonts();

}  // namespace vx
