/*
 * Opens the module's binary directly, calls its exported GetPluginFactory, and prints one line per
 * class that the factory reports. The library is opened and closed within printFactoryClasses, and
 * the factory's reference is released before it returns.
 */
#include "FactoryClasses.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <iostream>

namespace
{
// The module's binary: on Linux inside the bundle, named after it; on Windows the file given.
juce::File moduleBinary (const juce::File& module)
{
    if (! module.isDirectory())
        return module;

    // For example, a bundle directory Foo.vst3 gives Foo.vst3/Contents/x86_64-linux/Foo.so.
    return module.getChildFile ("Contents/x86_64-linux").getChildFile (module.getFileNameWithoutExtension() + ".so");
}

juce::String hexOf (const Steinberg::TUID id)
{
    // Writes the TUID's bytes in order as uppercase hex digits, with no separators, since
    // groupSize is 0.
    return juce::String::toHexString (id, sizeof (Steinberg::TUID), 0).toUpperCase();
}
} // namespace

bool printFactoryClasses (const juce::File& module)
{
    juce::DynamicLibrary library;

    if (! library.open (moduleBinary (module).getFullPathName()))
    {
        std::cerr << "cannot open the module's binary\n";
        return false;
    }

    using GetFactory = Steinberg::IPluginFactory* (PLUGIN_API*) ();
    const auto getFactory = reinterpret_cast<GetFactory> (library.getFunction ("GetPluginFactory"));
    // A missing export gives a null function pointer, which is treated like a null factory.
    auto* factory = getFactory != nullptr ? getFactory() : nullptr;

    if (factory == nullptr)
    {
        std::cerr << "the module has no plug-in factory\n";
        return false;
    }

    for (Steinberg::int32 index = 0; index < factory->countClasses(); ++index)
    {
        Steinberg::PClassInfo info;

        // Classes whose info cannot be read are skipped, which leaves gaps in the printed indices.
        if (factory->getClassInfo (index, &info) == Steinberg::kResultOk)
            std::cout << "class " << index << "\t" << info.category << "\t" << info.name << "\t" << hexOf (info.cid) << "\n";
    }

    // Releases the reference that GetPluginFactory handed out.
    factory->release();
    return true;
}
