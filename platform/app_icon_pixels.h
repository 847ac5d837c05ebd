#pragma once

#include <cstdint>
#include <span>

// The window icon as painted at build time (tools/icon_pixels.cpp writes the
// source of AppIconPixelSizes from PaintedAppIcon), so that the program shows
// its icon without painting it at every start. Each size holds size x size
// pixels, row by row, as 0xAARRGGBB not premultiplied: the form X11 takes a
// window icon in, so Qt sends them on as they are.
struct AppIconPixels {
    int size;
    const std::uint32_t* argb;
};

// Every size the window icon is offered in, smallest first.
std::span<const AppIconPixels> AppIconPixelSizes();
