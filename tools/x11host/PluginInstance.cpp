/*
 * Sets a plug-in up in the order hosts use. It creates and initialises the component of the first
 * audio-effect class along with its processor, then the controller that the component names. It
 * then links the two through connection proxies and hands the controller the component's state.
 * Each step runs only if the ones before it succeeded, and the first failure is recorded in
 * setupError. The destructor disconnects the proxies, then terminates the controller and then the
 * component, skipping members that were never set.
 */
#include "PluginInstance.h"

#include "ConnectionProxy.h"
#include "MemoryStream.h"

#include <cstring>

namespace
{
// The interface of that type of an object, as a new reference; null if it has none.
template <typename Interface>
Steinberg::IPtr<Interface> queryInterface (Steinberg::FUnknown* object)
{
    Interface* found = nullptr;

    if (object == nullptr || object->queryInterface (Interface::iid, reinterpret_cast<void**> (&found)) != Steinberg::kResultOk)
        return nullptr;

    // queryInterface has already added a reference to what it returns, so owned takes that
    // reference over instead of adding another.
    return Steinberg::owned (found);
}

template <typename Interface>
Steinberg::IPtr<Interface> createInstance (Steinberg::IPluginFactory& factory, const Steinberg::TUID classId)
{
    Interface* created = nullptr;

    if (factory.createInstance (classId, Interface::iid, reinterpret_cast<void**> (&created)) != Steinberg::kResultOk)
        return nullptr;

    // The factory's new object comes with one reference, which owned adopts.
    return Steinberg::owned (created);
}
} // namespace

PluginInstance::PluginInstance (Steinberg::IPluginFactory& factory, Steinberg::FUnknown* hostContext)
{
    if (createComponent (factory, hostContext) && createController (factory, hostContext) && connect())
        passComponentState();
}

PluginInstance::~PluginInstance()
{
    // The proxies are disconnected first, while both sides are still initialised.
    if (toController != nullptr)
        toController->disconnect (controllerPoint);

    if (toComponent != nullptr)
        toComponent->disconnect (componentPoint);

    if (editController != nullptr)
        editController->terminate();

    if (audioComponent != nullptr)
        audioComponent->terminate();
}

bool PluginInstance::createComponent (Steinberg::IPluginFactory& factory, Steinberg::FUnknown* hostContext)
{
    // Only the first class in the audio-effect category is used; any later ones are skipped.
    for (Steinberg::int32 index = 0; index < factory.countClasses(); ++index)
    {
        Steinberg::PClassInfo info {};

        if (factory.getClassInfo (index, &info) == Steinberg::kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
        {
            audioComponent = createInstance<Steinberg::Vst::IComponent> (factory, info.cid);
            break;
        }
    }

    // A missing class and a failed initialise give the same message.
    if (audioComponent == nullptr || audioComponent->initialize (hostContext) != Steinberg::kResultOk)
    {
        setupError = "the module has no audio class that initialises";
        return false;
    }

    audioProcessor = queryInterface<Steinberg::Vst::IAudioProcessor> (audioComponent);

    if (audioProcessor == nullptr)
    {
        setupError = "the audio class has no audio processor";
        return false;
    }

    return true;
}

bool PluginInstance::createController (Steinberg::IPluginFactory& factory, Steinberg::FUnknown* hostContext)
{
    Steinberg::TUID controllerClass {};

    // If getControllerClassId fails, no controller is created and the error below is reported.
    if (audioComponent->getControllerClassId (controllerClass) == Steinberg::kResultOk)
        editController = createInstance<Steinberg::Vst::IEditController> (factory, controllerClass);

    if (editController == nullptr || editController->initialize (hostContext) != Steinberg::kResultOk)
    {
        setupError = "the audio class names no controller that initialises";
        return false;
    }

    return true;
}

bool PluginInstance::connect()
{
    componentPoint = queryInterface<Steinberg::Vst::IConnectionPoint> (audioComponent);
    controllerPoint = queryInterface<Steinberg::Vst::IConnectionPoint> (editController);

    if (componentPoint == nullptr || controllerPoint == nullptr)
    {
        setupError = "the component or the controller has no connection point";
        return false;
    }

    // toController is built around the component's point and connected to the controller's;
    // toComponent is built the other way round.
    toController = makeHostObject<ConnectionProxy> (componentPoint);
    toComponent = makeHostObject<ConnectionProxy> (controllerPoint);

    if (toController->connect (controllerPoint) != Steinberg::kResultOk || toComponent->connect (componentPoint) != Steinberg::kResultOk)
    {
        setupError = "the component and the controller do not connect";
        return false;
    }

    return true;
}

// Controllers that do not read the component's state answer kNotImplemented (JUCE's does), so the
// answer is not checked, as hosts do not check it.
bool PluginInstance::passComponentState()
{
    auto state = makeHostObject<MemoryStream>();

    // The stream is rewound after the component writes, so the controller reads from the start.
    if (audioComponent->getState (state) != Steinberg::kResultOk || state->seek (0, Steinberg::IBStream::kIBSeekSet, nullptr) != Steinberg::kResultOk)
    {
        setupError = "the component does not give its state";
        return false;
    }

    editController->setComponentState (state);
    return true;
}
