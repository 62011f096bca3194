// The value-to-text object that shows one text per integer value.
#pragma once

#include "core/containers/TDynamicVector.h"
#include "core/string/CCharString.h"
#include "datamodel/objects/IParamValueToText.h"

namespace Zindel::DataModel::Objects
{

// The texts come as one ";"-separated list ("Off;On"); the first one stands for the first value, the
// next for the first value + 1, and so on. A value is rounded with trunc(x + 0.5); values outside the
// list, NaN and infinities give "Out Of Bounds".
class CEnumToText : public virtual IParamValueToText
{
public:
    // A null list gives no texts.
    CEnumToText(const char* texts, int firstValue);
    CEnumToText(const CEnumToText& other);
    CEnumToText& operator=(const CEnumToText&) = delete;

    void ToText(char** out, float value) const override;
    IParamValueToText* Clone() const override;
    ~CEnumToText() override = default;

    void SetTexts(const char* texts, int firstValue);

private:
    Core::TDynamicVector<Core::CCharString, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier> m_texts;
    int m_firstValue;
};

} // namespace Zindel::DataModel::Objects
