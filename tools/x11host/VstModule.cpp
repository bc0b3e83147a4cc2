/*
 * Loads a VST3 bundle's shared library and obtains its plug-in factory. Each failing step leaves
 * factory() null and records the reason in loadError. The destructor undoes, in reverse, the steps
 * that succeeded.
 */
#include "VstModule.h"

#include <dlfcn.h>

namespace
{
// <bundle>/Contents/x86_64-linux/<bundle name without .vst3>.so
std::string libraryInBundle (std::string bundle)
{
    while (! bundle.empty() && bundle.back() == '/')
        bundle.pop_back();

    // Without a slash, find_last_of gives npos and the + 1 wraps to 0, taking the whole string;
    // /p/Foo.vst3/ yields /p/Foo.vst3/Contents/x86_64-linux/Foo.so.
    const auto nameStart = bundle.find_last_of ('/') + 1;
    auto name = bundle.substr (nameStart);

    if (const auto extension = name.rfind (".vst3"); extension != std::string::npos)
        name.erase (extension);

    return bundle + "/Contents/x86_64-linux/" + name + ".so";
}

template <typename Function>
Function* symbol (void* library, const char* name)
{
    return reinterpret_cast<Function*> (dlsym (library, name));
}
} // namespace

VstModule::VstModule (const std::string& bundlePath)
{
    const auto path = libraryInBundle (bundlePath);
    // RTLD_NOW resolves every symbol at load, so unresolved ones fail here. RTLD_LOCAL keeps the
    // module's symbols from resolving other libraries' references.
    library = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
    {
        loadError = "cannot open " + path + ": " + dlerror();
        return;
    }

    using EntryFunction = bool (void*);
    using FactoryFunction = Steinberg::IPluginFactory* PLUGIN_API();
    auto* moduleEntry = symbol<EntryFunction> (library, "ModuleEntry");
    auto* getFactory = symbol<FactoryFunction> (library, "GetPluginFactory");

    if (moduleEntry == nullptr || getFactory == nullptr)
    {
        loadError = path + " exports no ModuleEntry or no GetPluginFactory";
        return;
    }

    entered = moduleEntry (library);

    if (! entered)
    {
        loadError = "ModuleEntry of " + path + " failed";
        return;
    }

    // owned adopts the reference that GetPluginFactory returned without adding another.
    pluginFactory = Steinberg::owned (getFactory());

    if (pluginFactory == nullptr)
        loadError = "GetPluginFactory of " + path + " gave no factory";
}

VstModule::~VstModule()
{
    // The factory is released before ModuleExit, and ModuleExit is called only if ModuleEntry
    // succeeded.
    pluginFactory = nullptr;

    if (entered)
        if (auto* moduleExit = symbol<bool()> (library, "ModuleExit"))
            moduleExit();

    if (library != nullptr)
        dlclose (library);
}
