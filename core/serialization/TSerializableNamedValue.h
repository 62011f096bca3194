// A serializable pair of a name and a value (text, int or float), stored as "name" and "value".
#pragma once

#include "core/serialization/IReadWriteDataStream.h"
#include "core/serialization/ISerializable.h"
#include "core/serialization/StreamItems.h"
#include "core/string/CCharString.h"

#include <memory>
#include <type_traits>

namespace Zindel::Serialization
{

// T is char* (the text held as a CCharString), int or float.
template <class T>
class TSerializableNamedValue : public virtual ISerializable
{
    static constexpr bool kIsText = std::is_same_v<T, char*>;

public:
    using TValue = std::conditional_t<kIsText, Core::CCharString, T>;

    TSerializableNamedValue() = default;
    TSerializableNamedValue(const char* name, const TValue& value) : m_name(name), m_value(value) {}

    const Core::CCharString& GetName() const { return m_name; }
    void SetName(const char* name) { m_name = name; }
    const TValue& GetValue() const { return m_value; }
    void SetValue(const TValue& value) { m_value = value; }

    // Both writes are attempted; true when both succeeded.
    bool Serialize(IWriteDataStream& stream) const override
    {
        const bool named = stream.WriteString("name", m_name.GetCString());
        if constexpr (kIsText)
        {
            return stream.WriteString("value", m_value.GetCString()) && named;
        }
        else
        {
            return WriteItem(stream, "value", m_value) && named;
        }
    }

    // True when both were read. A text is taken only together with its name (an absent "value"
    // empties it); a number is read whether or not the name was.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        char* name = nullptr;
        const bool named = stream.ReadString("name", name);
        const std::unique_ptr<char[]> ownedName(name);
        if constexpr (kIsText)
        {
            if (!named)
            {
                return false;
            }
            char* value = nullptr;
            const bool read = stream.ReadString("value", value);
            const std::unique_ptr<char[]> ownedValue(value);
            m_name = name;
            m_value = read ? value : nullptr;
            return read;
        }
        else
        {
            if (named)
            {
                m_name = name;
            }
            return ReadItem(stream, "value", m_value) && named;
        }
    }

private:
    Core::CCharString m_name;
    TValue m_value{};
};

} // namespace Zindel::Serialization
