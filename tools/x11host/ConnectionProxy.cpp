/*
 * Passes messages one way, from the source to one destination at a time, and links or unlinks the
 * source with this proxy as its peer.
 */
#include "ConnectionProxy.h"

ConnectionProxy::ConnectionProxy (Steinberg::Vst::IConnectionPoint* sourceToLink) : source (sourceToLink)
{
}

Steinberg::tresult PLUGIN_API ConnectionProxy::connect (Steinberg::Vst::IConnectionPoint* destinationToLink)
{
    if (destinationToLink == nullptr || destination != nullptr)
        return Steinberg::kInvalidArgument;

    // Set before the source links, so a message sent from inside the source's connect already
    // reaches the destination; cleared again if linking fails.
    destination = destinationToLink;
    const auto result = source->connect (this);

    if (result != Steinberg::kResultOk)
        destination = nullptr;

    return result;
}

Steinberg::tresult PLUGIN_API ConnectionProxy::disconnect (Steinberg::Vst::IConnectionPoint* destinationToUnlink)
{
    if (destinationToUnlink == nullptr || destinationToUnlink != destination)
        return Steinberg::kInvalidArgument;

    const auto result = source->disconnect (this);
    destination = nullptr;
    return result;
}

Steinberg::tresult PLUGIN_API ConnectionProxy::notify (Steinberg::Vst::IMessage* message)
{
    return destination != nullptr ? destination->notify (message) : Steinberg::kResultFalse;
}
