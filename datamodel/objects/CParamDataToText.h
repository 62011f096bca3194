// The value-to-text object that also shows a parameter's description in its content.
#pragma once

#include "datamodel/objects/CParamInfo.h"
#include "datamodel/objects/CParamValueToText.h"

namespace Zindel::DataModel::Objects
{

// Besides "{value}" the content may hold "{unit}", "{comment}" and "{name}" (the description's texts,
// nothing when it has none), "{min}", "{max}" and "{default}" (numbers formatted like the value) and
// "{text_value}" (the description's own text for the value). The description is a private copy.
class CParamDataToText : public CParamValueToText
{
public:
    // The description starts empty: kind real, empty texts, range and default 0.
    CParamDataToText(const char* valueFormat, bool valueSuffix, const char* content);
    // A clone carries a copy of the description, so it shows the same texts as the original.
    CParamDataToText(const CParamDataToText& other);
    CParamDataToText& operator=(const CParamDataToText&) = delete;

    IParamValueToText* Clone() const override;
    ~CParamDataToText() override = default;

    // Copies the description (its value-to-text cloned), then notifies the changed event.
    void SetParamInfo(const IConstParamInfo& info);

protected:
    bool AppendPlaceholder(Core::CCharString& out, const char* placeholder, int length,
                           float value) const override;

private:
    CParamInfo m_info;
};

} // namespace Zindel::DataModel::Objects
