#pragma once

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/base/smartpointer.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <string>

class ConnectionProxy;

// The plug-in as a host sets it up: the module's audio class (its component and audio processor)
// and the controller that the component names, each initialised with the host's context, linked
// both ways through the host's connection proxies, and the controller given the component's state.
class PluginInstance
{
public:
    PluginInstance (Steinberg::IPluginFactory&, Steinberg::FUnknown* hostContext);
    ~PluginInstance();

    PluginInstance (const PluginInstance&) = delete;
    PluginInstance& operator= (const PluginInstance&) = delete;

    // Empty when the plug-in is set up; else what failed.
    const std::string& error() const { return setupError; }

    Steinberg::Vst::IComponent& component() const { return *audioComponent; }
    Steinberg::Vst::IAudioProcessor& processor() const { return *audioProcessor; }
    Steinberg::Vst::IEditController& controller() const { return *editController; }

private:
    bool createComponent (Steinberg::IPluginFactory&, Steinberg::FUnknown* hostContext);
    bool createController (Steinberg::IPluginFactory&, Steinberg::FUnknown* hostContext);
    bool connect();
    bool passComponentState();

    Steinberg::IPtr<Steinberg::Vst::IComponent> audioComponent;
    Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> audioProcessor;
    Steinberg::IPtr<Steinberg::Vst::IEditController> editController;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> componentPoint, controllerPoint;
    Steinberg::IPtr<ConnectionProxy> toController, toComponent;
    std::string setupError;
};
