// A string object through which a skin sets the value names of an enumerated parameter.
#pragma once

#include "datamodel/objects/CCaptureString.h"
#include "datamodel/objects/CEnumToText.h"
#include "datamodel/objects/CParamInfo.h"

namespace Zindel::DataModel::Objects
{

// Each new text (names separated by ";") rebuilds the embedded enumeration, starting at the
// description's minimum, and lends it to the description, which then shows one name per integer
// value. The description is not owned; the builder must live as long as the description uses the
// enumeration it lent.
class CParamTextEnumValueBuilderString : public CCaptureString
{
public:
    // The description is not touched until the first text is set.
    explicit CParamTextEnumValueBuilderString(CParamInfo& info);
    ~CParamTextEnumValueBuilderString() override = default;

protected:
    void StoreValue(const char* text) override;

private:
    CEnumToText m_enum{nullptr, 0};
    CParamInfo* m_info;
};

} // namespace Zindel::DataModel::Objects
