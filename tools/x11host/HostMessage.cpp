/*
 * Stores attributes by key in one map of typed values, so a key holds one value of one type at a
 * time, and setting it again with any type replaces it. A get finds a value only if the key exists
 * and holds the type asked for; getInt on a float key gives kResultFalse.
 */
#include "HostMessage.h"

#include <algorithm>

template <typename Type>
const Type* HostAttributeList::find (AttrID key) const
{
    if (key == nullptr)
        return nullptr;

    // The key is copied into a std::string for the lookup, so keys compare by their text, not
    // their address.
    const auto found = values.find (key);
    return found != values.end() ? std::get_if<Type> (&found->second) : nullptr;
}

Steinberg::tresult HostAttributeList::set (AttrID key, Value value)
{
    if (key == nullptr)
        return Steinberg::kInvalidArgument;

    values[key] = std::move (value);
    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API HostAttributeList::setInt (AttrID key, Steinberg::int64 value)
{
    return set (key, value);
}

Steinberg::tresult PLUGIN_API HostAttributeList::getInt (AttrID key, Steinberg::int64& value)
{
    const auto* found = find<Steinberg::int64> (key);

    if (found == nullptr)
        return Steinberg::kResultFalse;

    value = *found;
    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API HostAttributeList::setFloat (AttrID key, double value)
{
    return set (key, value);
}

Steinberg::tresult PLUGIN_API HostAttributeList::getFloat (AttrID key, double& value)
{
    const auto* found = find<double> (key);

    if (found == nullptr)
        return Steinberg::kResultFalse;

    value = *found;
    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API HostAttributeList::setString (AttrID key, const TChar* text)
{
    if (text == nullptr)
        return Steinberg::kInvalidArgument;

    return set (key, std::basic_string<TChar> (text));
}

Steinberg::tresult PLUGIN_API HostAttributeList::getString (AttrID key, TChar* text, Steinberg::uint32 sizeInBytes)
{
    const auto* found = find<std::basic_string<TChar>> (key);
    // Capacity counts characters, not bytes: 10 bytes of 2-byte TChar hold 5, so a 7-character
    // string is cut to 4 plus the terminator.
    const auto capacity = sizeInBytes / sizeof (TChar);

    if (found == nullptr || text == nullptr || capacity == 0)
        return Steinberg::kResultFalse;

    // Cut to the buffer, always terminated.
    const auto length = std::min<size_t> (found->size(), capacity - 1);
    std::copy_n (found->data(), length, text);
    text[length] = 0;
    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API HostAttributeList::setBinary (AttrID key, const void* data, Steinberg::uint32 sizeInBytes)
{
    // A null block of zero bytes is stored as an empty value.
    if (data == nullptr && sizeInBytes > 0)
        return Steinberg::kInvalidArgument;

    const auto* bytes = static_cast<const char*> (data);
    return set (key, std::vector<char> (bytes, bytes + sizeInBytes));
}

Steinberg::tresult PLUGIN_API HostAttributeList::getBinary (AttrID key, const void*& data, Steinberg::uint32& sizeInBytes)
{
    const auto* found = find<std::vector<char>> (key);

    if (found == nullptr)
        return Steinberg::kResultFalse;

    // The pointer is into the list's own storage, valid until the key is set again or the list
    // goes.
    data = found->data();
    sizeInBytes = static_cast<Steinberg::uint32> (found->size());
    return Steinberg::kResultOk;
}
