// The element definitions of one skin parser: new element names standing for a base element with defaults.
#pragma once

#include "core/attributes/CNamedAttributes.h"
#include "core/log/IMessageLog.h"
#include "core/serialization/ISerializable.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Zindel::SkinEngine
{

class CDefineParser : public virtual Serialization::ISerializable
{
public:
    explicit CDefineParser(Core::IMessageLog* log) : m_log(log) {}
    ~CDefineParser() override = default;

    // Defines the name, or replaces its whole definition with a warning. A definition without
    // "base_type", or based on itself, is refused with an error; a refused redefinition keeps the old one.
    void Define(const char* name, const Containers::IConstNamedAttributes& attributes);
    // The first definition of a name, with the same checks; true when it was stored.
    bool AddDefinition(const char* name, const Containers::IConstNamedAttributes& attributes);
    // Nothing when the name is not defined.
    void Undefine(const char* name);
    // Adds the definition's attributes that the element lacks and returns its base type; null, with the
    // attributes untouched, when the name is not defined.
    const char* Expand(const char* name, Containers::INamedAttributes& elementAttributes) const;
    // Null when the name is not defined. The text lives as long as the definition.
    const char* GetBaseType(const char* name) const;
    void Clear() { m_definitions.clear(); }
    int GetCount() const { return static_cast<int>(m_definitions.size()); }

    // Definitions are written in the order of their names' bytes.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Adds the stored definitions whose names are not defined yet; existing ones stay.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    // Logs and returns false when the attributes cannot define the name.
    bool CheckDefinition(const char* name, const Containers::IConstNamedAttributes& attributes) const;
    void LogMessage(int type, const char* name, const char* text) const;
    const Containers::CNamedAttributes* Find(const char* name) const;

    Core::IMessageLog* m_log;
    std::unordered_map<std::string, std::unique_ptr<Containers::CNamedAttributes>> m_definitions;
};

} // namespace Zindel::SkinEngine
