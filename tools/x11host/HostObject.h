#pragma once

#include <pluginterfaces/base/funknown.h>
#include <pluginterfaces/base/smartpointer.h>

#include <atomic>
#include <tuple>
#include <utility>

// The COM plumbing of an object that the host hands to the plug-in: reference counting, with the
// last release deleting the object, and queryInterface for the listed interfaces. Create one with
// makeHostObject, which gives the host its own reference.
template <typename... Interfaces>
class HostObject : public Interfaces...
{
public:
    HostObject() = default;
    HostObject (const HostObject&) = delete;
    HostObject& operator= (const HostObject&) = delete;
    virtual ~HostObject() = default;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID wanted, void** object) override
    {
        *object = nullptr;
        const bool found = Steinberg::FUnknownPrivate::iidEqual (wanted, Steinberg::FUnknown::iid)
                               ? offer<FirstInterface> (object)
                               : (offerIf<Interfaces> (wanted, object) || ...);

        if (! found)
            return Steinberg::kNoInterface;

        addRef();
        return Steinberg::kResultOk;
    }

    Steinberg::uint32 PLUGIN_API addRef() override { return ++references; }

    Steinberg::uint32 PLUGIN_API release() override
    {
        const auto left = --references;

        if (left == 0)
            delete this;

        return left;
    }

private:
    using FirstInterface = std::tuple_element_t<0, std::tuple<Interfaces...>>;

    template <typename Interface>
    bool offer (void** object)
    {
        *object = static_cast<Interface*> (this);
        return true;
    }

    template <typename Interface>
    bool offerIf (const Steinberg::TUID wanted, void** object)
    {
        return Steinberg::FUnknownPrivate::iidEqual (wanted, Interface::iid) && offer<Interface> (object);
    }

    std::atomic<Steinberg::uint32> references { 1 };
};

// A new host object, owned by the returned pointer (and by whoever else takes a reference).
template <typename Object, typename... Arguments>
Steinberg::IPtr<Object> makeHostObject (Arguments&&... arguments)
{
    return Steinberg::owned (new Object (std::forward<Arguments> (arguments)...));
}
