#pragma once

#include "HostObject.h"

#include <pluginterfaces/vst/ivstattributes.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

// The attribute list of a message: integers, floats, strings and binary blocks by key.
class HostAttributeList : public HostObject<Steinberg::Vst::IAttributeList>
{
public:
    using TChar = Steinberg::Vst::TChar;

    Steinberg::tresult PLUGIN_API setInt (AttrID, Steinberg::int64) override;
    Steinberg::tresult PLUGIN_API getInt (AttrID, Steinberg::int64&) override;
    Steinberg::tresult PLUGIN_API setFloat (AttrID, double) override;
    Steinberg::tresult PLUGIN_API getFloat (AttrID, double&) override;
    Steinberg::tresult PLUGIN_API setString (AttrID, const TChar*) override;
    Steinberg::tresult PLUGIN_API getString (AttrID, TChar*, Steinberg::uint32 sizeInBytes) override;
    Steinberg::tresult PLUGIN_API setBinary (AttrID, const void*, Steinberg::uint32 sizeInBytes) override;
    Steinberg::tresult PLUGIN_API getBinary (AttrID, const void*&, Steinberg::uint32& sizeInBytes) override;

private:
    using Value = std::variant<Steinberg::int64, double, std::basic_string<TChar>, std::vector<char>>;

    Steinberg::tresult set (AttrID, Value);

    // The value of that key if it holds that type, else null.
    template <typename Type>
    const Type* find (AttrID) const;

    std::map<std::string, Value> values;
};

// A message between the plug-in's component and its controller, which the plug-in asks the host
// for (IHostApplication::createInstance) and sends through the host's connection.
class HostMessage : public HostObject<Steinberg::Vst::IMessage>
{
public:
    Steinberg::FIDString PLUGIN_API getMessageID() override { return id.c_str(); }
    void PLUGIN_API setMessageID (Steinberg::FIDString newId) override { id = newId != nullptr ? newId : ""; }
    Steinberg::Vst::IAttributeList* PLUGIN_API getAttributes() override { return attributes.get(); }

private:
    std::string id;
    Steinberg::IPtr<HostAttributeList> attributes = makeHostObject<HostAttributeList>();
};
