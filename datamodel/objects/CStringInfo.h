// The description of a string object, with its default text.
#pragma once

#include "core/string/CCharString.h"
#include "datamodel/objects/IConstStringInfo.h"

namespace Zindel::DataModel::Objects
{

// Every setter keeps its own copy of the text and notifies the changed event, also when the
// text does not change.
class CStringInfo : public CObjectInfo, public virtual IConstStringInfo
{
public:
    CStringInfo() = default;
    CStringInfo(const CStringInfo&) = delete;
    // Goes through CopyFrom, as the base's assignments do.
    CStringInfo& operator=(const CStringInfo& source);
    using CObjectInfo::operator=;

    ~CStringInfo() override = default;
    // Copies name and comment and, from a string description, the default text; then notifies once.
    void CopyFrom(const IConstObjectInfo& source) override;
    const char* GetDefault() const override;

    // Null empties the default text.
    void SetDefault(const char* text);

private:
    Core::CCharString m_default;
};

} // namespace Zindel::DataModel::Objects
