#pragma once

// How this platform's paths separate folders: Windows with "\" or "/"; elsewhere "\" is an
// ordinary character of a file name and only "/" separates.
enum class PathStyle
{
    posix,
    windows
};

#if defined(_WIN32)
constexpr PathStyle nativePathStyle = PathStyle::windows;
#else
constexpr PathStyle nativePathStyle = PathStyle::posix;
#endif
