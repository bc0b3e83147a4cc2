/*
 * Answers the plug-in with the host's name and makes messages and attribute lists on request, each
 * new object handed over with the one reference the plug-in owns.
 */
#include "HostApplication.h"

#include "HostMessage.h"

#include <iterator>

namespace
{
constexpr char16_t hostName[] = u"sorvane-x11host";

// A new object of that class if the plug-in asks for it by its class and its interface.
template <typename Object, typename Interface>
bool createIfAsked (const Steinberg::TUID classId, const Steinberg::TUID interfaceId, void** object)
{
    using Steinberg::FUnknownPrivate::iidEqual;

    // The class and the interface asked for must both be the interface's own iid; any other pair
    // leaves the object untouched.
    if (! iidEqual (classId, Interface::iid) || ! iidEqual (interfaceId, Interface::iid))
        return false;

    *object = static_cast<Interface*> (new Object()); // the plug-in's reference
    return true;
}
} // namespace

Steinberg::tresult PLUGIN_API HostApplication::getName (Steinberg::Vst::String128 name)
{
    // Copies the terminating zero too, 16 characters of the 128 the name holds.
    std::copy (std::begin (hostName), std::end (hostName), name);
    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API HostApplication::createInstance (Steinberg::TUID classId, Steinberg::TUID interfaceId, void** object)
{
    if (object == nullptr)
        return Steinberg::kInvalidArgument;

    *object = nullptr;

    if (createIfAsked<HostMessage, Steinberg::Vst::IMessage> (classId, interfaceId, object)
        || createIfAsked<HostAttributeList, Steinberg::Vst::IAttributeList> (classId, interfaceId, object))
        return Steinberg::kResultOk;

    return Steinberg::kNoInterface;
}
