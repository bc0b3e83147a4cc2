#pragma once

#include <juce_core/juce_core.h>

// Prints the classes that the module's VST3 factory lists, as a host reads them before it creates
// any, one line each: "class <index>\t<category>\t<name>\t<class ID in hex>". The module must be
// loaded already (by PluginSession), so that it has been initialised. Returns false, having said
// why, when the factory cannot be reached.
bool printFactoryClasses (const juce::File& module);
