#pragma once

#include "ParentWindow.h"

#include <optional>
#include <string>
#include <vector>

// What the command line asks the host to do: the module, and the steps to take, in their order,
// once the editor is open.
struct HostOptions
{
    struct Step
    {
        enum class Kind
        {
            wait,       // let the run loop run for `number` milliseconds
            resize,     // resize the window as the user does, to `size`
            reopen,     // close the editor and open it again, `number` times
            screenshot  // save the window's picture to `path`
        };

        Kind kind;
        int number;
        WindowSize size;
        std::string path;
    };

    std::string module;
    double sampleRate = 48000.0;
    int blockSize = 512;
    std::vector<Step> steps;

    // Parses the arguments after the program's name; on failure returns nothing and fills `error`.
    static std::optional<HostOptions> parse (const std::vector<std::string>& arguments, std::string& error);
    static const char* usage();
};
