#pragma once

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/base/smartpointer.h>

#include <string>

// A VST3 module loaded as the Linux module ABI asks: the shared library inside the bundle
// (Contents/x86_64-linux/<Name>.so), opened with dlopen, ModuleEntry called with its handle before
// anything else and ModuleExit after the last of its objects is released.
class VstModule
{
public:
    explicit VstModule (const std::string& bundlePath);
    ~VstModule();

    VstModule (const VstModule&) = delete;
    VstModule& operator= (const VstModule&) = delete;

    // Null, with error() saying why, when the module could not be loaded.
    Steinberg::IPluginFactory* factory() const { return pluginFactory.get(); }
    const std::string& error() const { return loadError; }

private:
    void* library = nullptr;
    bool entered = false;
    Steinberg::IPtr<Steinberg::IPluginFactory> pluginFactory;
    std::string loadError;
};
