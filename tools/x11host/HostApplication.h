#pragma once

#include "HostObject.h"

#include <pluginterfaces/vst/ivsthostapplication.h>

// The host as the plug-in's component and controller see it (their initialize context): its name,
// and the messages and attribute lists that the plug-in asks it to make.
class HostApplication : public HostObject<Steinberg::Vst::IHostApplication>
{
public:
    Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 name) override;
    Steinberg::tresult PLUGIN_API createInstance (Steinberg::TUID classId, Steinberg::TUID interfaceId, void** object) override;
};
