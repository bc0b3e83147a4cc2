#pragma once

#include "HostObject.h"

#include <pluginterfaces/vst/ivstmessage.h>

// The host's end of one direction of the link between the plug-in's component and controller,
// as hosts put it between them: the source sees the proxy as its peer, and the proxy passes the
// source's messages on to the destination. Neither side can reach the other's objects directly,
// so they talk through messages that the host makes (IHostApplication::createInstance).
class ConnectionProxy : public HostObject<Steinberg::Vst::IConnectionPoint>
{
public:
    explicit ConnectionProxy (Steinberg::Vst::IConnectionPoint* source);

    // Links the source to the destination, through this proxy.
    Steinberg::tresult PLUGIN_API connect (Steinberg::Vst::IConnectionPoint* destination) override;
    Steinberg::tresult PLUGIN_API disconnect (Steinberg::Vst::IConnectionPoint* destination) override;
    Steinberg::tresult PLUGIN_API notify (Steinberg::Vst::IMessage*) override;

private:
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> source, destination;
};
